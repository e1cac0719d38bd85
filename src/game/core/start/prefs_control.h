#pragma once

#include "game/core/singleton.h"

/// The preferences of a fresh installation. As a component of the start scene it notes the screen and picks the
/// quality.
class PrefsControl final : public DesignPatterns::SingletonMonoBehavior<PrefsControl> {
public:
    void OnCreate() override;

    static void SetStart();
    static void SetupBasePrefs() { SetStart(); }
    /// Keeps a stored quality; otherwise picks one by the device's memory.
    static void SetQuality();
    /// The automatic choice, 0 to 2.
    static int QualityForMemory(int megabytes, bool ios);

    /// All that a new player starts with.
    static void SetStartPlayerPrefs();
    static void SetDefaultSettings();
    /// Replaces the owned skins by a random starter skin for the preference "Gender".
    static void SetupGender();
    static void DeleteAll();

    /// The maximum health, which is the same on every level.
    static int GetHPbyLevel(int level);
};
