#pragma once

// The player's switches for effects some players cannot bear: the battle's floating damage
// numbers and the white flash of a hit enemy. Both are on until switched off; each change is
// stored at once (int slots "SettingDamageText" and "SettingHitFlash", 1 on, 0 off) and the
// flash switch reaches the renderer at once.
class DisplaySwitches {
public:
    // Reads both from the settings store and applies them; at start-up.
    static void Load();

    static bool DamageText() { return damageText_; }
    static void DamageText(bool on);
    static bool HitFlash() { return hitFlash_; }
    static void HitFlash(bool on);

private:
    static bool damageText_;
    static bool hitFlash_;
};
