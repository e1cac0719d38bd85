#pragma once

#include "game/core/singleton.h"

class FilledWidget;
class Label;
class TextureWidget;
struct SceneLoad;

/// Opens the start scene once the boot scene's first frame has been drawn.
class FirstLoad final : public Component {
public:
    void OnStart() override;
};

namespace Assets::Source::Scripts::Loading {

/// The line that says what the start is doing.
class LoadingStoryController final : public Component {
public:
    static inline Ref<LoadingStoryController> instance;

    /// The empty text shows the default one.
    void ShowStory(const std::string& text);

    void Describe(Fields& fields) override;
    void OnCreate() override { instance = this; }

private:
    Ref<Label> _storyUI;
    std::string _defaultText;
};

} // namespace Assets::Source::Scripts::Loading

namespace Source::Scripts::Loading {

/// The start's bar. It rises to 61 % by itself, and the rest of the way while the first scene loads.
class StartingProgressController final : public DesignPatterns::SingletonMonoBehavior<StartingProgressController> {
public:
    /// Makes the bar follow this load, if the scene has a bar.
    static void NextStepAsync(std::shared_ptr<SceneLoad> operation);

    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnUpdate() override;

private:
    int _currentProgress = 1; ///< Percent.
    std::shared_ptr<SceneLoad> _operation;
    Ref<FilledWidget> _progressBar;
    Ref<Label> percentLabel;
};

} // namespace Source::Scripts::Loading

namespace Source::Scripts {

/// Opens the first game scene, by the start mode.
class LoadLevelAsync final : public DesignPatterns::SingletonMonoBehavior<LoadLevelAsync> {
public:
    static void StartLoadLevel() { Instance()->LoadALevel(); }

    void Describe(Fields& fields) override;

private:
    void LoadALevel();
    void SetLevelName();

    std::string _levelName;
};

} // namespace Source::Scripts

/// Logs every scene load, and ends the battle state when the garage loads.
class SceneLoadingLogger final : public Component {
public:
    void OnSceneLoaded(const std::string& scene) override;
};

/// Names the mode on a loading overlay, in its child label "Mode"; hides itself in a mode without a caption.
class LoadingMode final : public Component {
public:
    void OnCreate() override;
};

/// Shows a random tip on its label, with the picture "InfoPicture/KEY" if there is one.
class RandomInfoLoading final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnStart() override;

private:
    Ref<TextureWidget> textureComponent;
    std::vector<std::string> listLocalizations; ///< Text keys. The last of several is never drawn.
    std::vector<std::string> ignoreInSorvani;
};

/// Opens the scene with index 27 a moment after it starts.
class loadmainmenu final : public Component {
public:
    void OnStart() override;
};
