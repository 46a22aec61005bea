// What sound costs the game: rendering a music loop and the weapon effects from their recipes
// (done once per run, on first use: the music is the stall a player could notice), the headless
// path of one effect launch (clip cache lookup plus a one-shot on the null device, mostly refused
// as a repeat within its spacing), which runs every time a weapon fires or an enemy is hit, and
// one buffer of the mix with every voice busy, which the sound device's thread asks for every
// 23 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipCache.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/MixerAudioDevice.h"
#include "platform/audio/RecipeBook.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

// Recipes are files of the source tree's assets folder.
engine::EngineConfig sourceAssets() {
    return {std::string(SURVIVOR_SOURCE_DIR) + "/assets", {1334, 750}};
}

void BM_RenderMusic(benchmark::State& state, const char* path) {
    engine::Engine engine(sourceAssets());
    for (auto _ : state) benchmark::DoNotOptimize(audio::RecipeBook::render(path));
}
BENCHMARK_CAPTURE(BM_RenderMusic, bgm, "Audio/BGM/bgm")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderMusic, bgm1, "Audio/BGM/bgm1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderMusic, bgm_boss, "Audio/BGM/bgm_boss")->Unit(benchmark::kMillisecond);

void BM_RenderAllEffects(benchmark::State& state) {
    engine::Engine engine(sourceAssets());
    std::vector<std::string> effects;
    for (const auto& path : audio::RecipeBook::paths())
        if (path.starts_with(audio::RecipeBook::kEffectFolder)) effects.push_back(path);
    for (auto _ : state)
        for (const auto& path : effects) benchmark::DoNotOptimize(audio::RecipeBook::render(path));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(effects.size()));
}
BENCHMARK(BM_RenderAllEffects)->Unit(benchmark::kMillisecond);

void BM_EffectLaunchHeadless(benchmark::State& state) {
    engine::Engine engine(sourceAssets());
    audio::openAudioDevice(true);
    auto* source = engine::GameObject::Create("Soundeffect")->addComponent<audio::AudioSource>();
    audio::ClipCache::Load("Audio/Effect/305");  // rendered before timing
    for (auto _ : state) {
        auto clip = audio::ClipCache::Load("Audio/Effect/305");
        source->setClip(clip);
        source->PlayOneShot(clip);
    }
}
BENCHMARK(BM_EffectLaunchHeadless);

void BM_MixBufferAllVoices(benchmark::State& state) {
    engine::Engine engine(sourceAssets());
    audio::Mixer mixer;
    std::vector<std::shared_ptr<const audio::AudioClip>> clips;
    for (const auto& path : audio::RecipeBook::paths())
        if (path.starts_with(audio::RecipeBook::kEffectFolder))
            if (auto clip = audio::ClipCache::Load(path)) clips.push_back(clip);
    std::vector<int16_t> buffer(audio::MixerAudioDevice::kBufferFrames * 2);
    for (auto _ : state) {
        // Keep every voice busy: what ended is started again.
        for (size_t i = 0; mixer.voicesSounding() < mixer.rules().voices; ++i)
            mixer.play(clips[i % clips.size()], 0.5f, false, false);
        mixer.render(buffer.data(), audio::MixerAudioDevice::kBufferFrames);
    }
    state.SetItemsProcessed(state.iterations() * audio::MixerAudioDevice::kBufferFrames);
}
BENCHMARK(BM_MixBufferAllVoices)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
