#pragma once

namespace audio {

// Makes the audio components known by class name to templates and scenes.
void registerAudioComponents();

}  // namespace audio
