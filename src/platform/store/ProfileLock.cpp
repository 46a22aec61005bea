#include "platform/store/ProfileLock.h"

#include <filesystem>
#include <system_error>

#include "platform/target/Target.h"

namespace store {

ProfileLock::ProfileLock(const std::string& filePath) {
    std::filesystem::path folder = std::filesystem::path(filePath).parent_path();
    folder_ = folder.empty() ? "." : folder.string();
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    // A folder that cannot be opened cannot be saved in either: the store says so itself.
    const target::ProfileClaim claim = target::claimProfile(folder_);
    held_ = claim.held;
    takenByAnother_ = claim.takenByAnother;
    token_ = claim.token;
}

ProfileLock::~ProfileLock() {
    if (held_) target::releaseProfile(token_);
}

}  // namespace store
