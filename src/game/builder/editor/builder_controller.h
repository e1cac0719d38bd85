#pragma once

#include "platform/scene/component.h"
#include "platform/scene/event.h"

#include <map>
#include <string>
#include <utility>

class Camera;
class NetworkBuilderController;
class UIInput1;

namespace Tessarin::Gorvash::Legacy {
struct BuildedMapData;
struct ProductPosition;
struct SpecialPosition;
} // namespace Tessarin::Gorvash::Legacy

/// The controller of the scene "Builder": the map editor, and online the scene that plays a player-built map. It
/// builds the scene from a map record, turns it back into one on save, and runs the walk test.
///
/// Blocks lie under the element container; special points under the point container, in one group per point name;
/// the ground under the terrain container. The three stand at the origin, unrotated, so local and world poses agree.
class BuilderController final : public Component {
public:
    static constexpr char PREFIX_TERRAIN[] = "Terrain_";
    static constexpr char PREFIX_ENVIRONMENT[] = "Environment_";
    static constexpr char PREFIX_SKY[] = "Sky_";
    static constexpr char PREFIX_TEXTURE[] = "Texture_";
    static constexpr char PREFIX_ELEMENT[] = "BuildElement_";
    static constexpr int TEST_MAP_SLOT = 1;
    /// How many of each special point may stand. "Respawn_Deathmatch" has no count, so the editor places none.
    static constexpr std::pair<const char*, int> SPECIAL_MAXIMA[] = {
        {"Respawn_Red", 5}, {"Respawn_Blue", 5}, {"CapturePoint", 1}, {"BonusPoint", 10}};

    static inline Ref<BuilderController> Instance;
    /// Set when the editor closes, so that the garage opens its craft screen, which clears it.
    static inline bool loadBuilderMenu = false;
    static inline Event<> onTestMapStart, onTestMapStop;
    /// How many of each element may stand, and how many stand.
    static inline std::map<std::string, int> MyElements, UsedElements;

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnStart() override;

    const std::string& CurrentMapName() const { return currentMapName; }
    void SetCurrentMapName(std::string name) { currentMapName = std::move(name); }

    void LoadMap();
    void LoadStandartMap();
    void Save();
    Routine SaveRemote(std::shared_ptr<Tessarin::Gorvash::Legacy::BuildedMapData> map, int slot);

    static Tessarin::Gorvash::Legacy::ProductPosition GetProductPosition(const SceneObject& element);
    static Tessarin::Gorvash::Legacy::SpecialPosition GetSpecialPosition(const SceneObject& element);
    /// The text after the last "_", as a decimal integer. Throws FormatError when it is none.
    static int ParseName(std::string_view name);
    /// The map record of what the scene holds now.
    std::shared_ptr<Tessarin::Gorvash::Legacy::BuildedMapData> BuildMapRecord() const;

    void OnSave();
    /// Bound as "OnQuit"; the name of the hook that runs when the application quits is taken.
    void OnQuitClick();
    void OnStartTest();
    void OnChangeName();
    void OnClear();
    void OnClearConfirm();
    void OnSaveAndQuitConfirm();
    /// The palette's counts, the budget and the finish check, after a count changed.
    static void RefreshInterface();
    void StartTest();
    void StopTest();
    bool IsTestRunning() const { return static_cast<bool>(_currentCameraFollow); }

private:
    void SetupCounters();
    void LoadRecord(const Tessarin::Gorvash::Legacy::BuildedMapData& map);

    std::string currentMapName;
    Ref<SceneObject> _cameraFollow; ///< The walk test: its instance brings the character and "UI Root".
    Ref<Camera> _mainCamera;
    Ref<SceneObject> _currentCameraFollow;
    Ref<NetworkBuilderController> _networkBuilderController;
};

/// Runs the editor's popup sequences: words such as "EnterName", "Save", "Quit" one after another, each waiting until
/// its step finishes; a cancelled step ends the sequence.
class BuilderPopups final : public Component {
public:
    static inline Ref<BuilderPopups> instance;
    static inline bool stepFinished = false, stepCanceled = false;

    void Describe(Fields& fields) override;
    void OnCreate() override;

    void StartPopup(std::vector<std::string> actions);
    Routine StartPopupAction(std::vector<std::string> actions);
    void Action(const std::string& word);
    void PopupFinished();
    void PopupCanceled();

    Ref<SceneObject> PanelName, PanelIsSave, PanelIsClear;
};

/// The name entry of the editor: a name of more than 3 characters without bad words.
class NameOfMap final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnEnable() override;

    void NameOfMapEntered();

    Ref<UIInput1> input;
};
