#pragma once

// The player's switches for effects some players cannot bear: the battle's floating damage
// numbers, the white flash of a hit enemy and the screen's shake. All are on until switched
// off; each change is stored at once (int slots "SettingDamageText", "SettingHitFlash" and
// "SettingScreenShake", 1 on, 0 off) and the flash switch reaches the renderer at once.
class DisplaySwitches {
public:
    // Reads them from the settings store and applies them; at start-up.
    static void Load();

    static bool DamageText() { return damageText_; }
    static void DamageText(bool on);
    static bool HitFlash() { return hitFlash_; }
    static void HitFlash(bool on);
    static bool ScreenShake() { return screenShake_; }
    static void ScreenShake(bool on);

private:
    static bool damageText_;
    static bool hitFlash_;
    static bool screenShake_;
};
