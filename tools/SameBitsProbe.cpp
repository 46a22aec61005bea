// Prints what must come out the same bits on every standard library and toolchain we build
// with: the rendered samples of every sound recipe and our own maths functions over a sweep
// of arguments, each as a 64-bit FNV-1a digest. scripts/same-bits runs it in two builds and
// compares the lines.
#include <cinttypes>
#include <cstdio>
#include <exception>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/RecipeBook.h"
#include "platform/base/PortableMathDigest.h"
#include "platform/engine/Engine.h"

namespace {

class Digest {
public:
    void add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash_ ^= bytes[i];
            hash_ *= 0x100000001b3ull;
        }
    }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 0xcbf29ce484222325ull;
};

void printSounds() {
    for (const std::string& path : audio::RecipeBook::paths()) {
        auto clip = audio::RecipeBook::render(path);
        Digest d;
        d.add(clip->samples().data(), clip->samples().size() * sizeof(int16_t));
        std::printf("sound %s frames %" PRId64 " digest %016" PRIx64 "\n", path.c_str(),
                    clip->frames(), d.value());
    }
}

void printMaths() {
    for (const engine::portable::FunctionDigest& f : engine::portable::sweepDigests())
        std::printf("maths %s digest %016" PRIx64 "\n", f.name.c_str(), f.digest);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s ASSETS_DIR\n", argv[0]);
        return 2;
    }
    try {
        engine::Engine engine(engine::EngineConfig{argv[1], {1334, 750}});
        printMaths();
        printSounds();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "same_bits_probe: %s\n", e.what());
        return 1;
    }
    return 0;
}
