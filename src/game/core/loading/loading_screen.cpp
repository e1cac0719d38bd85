/*
 * Takes the player from the boot scene to the first game scene and fills the screens shown on the
 * way. LoadLevelAsync picks a scene by the start mode, starts loading it and hands the load to
 * StartingProgressController, which moves its bar a little at each update. The remaining
 * components work independently of that path: they caption overlays, show tips, log scene loads or
 * open a fixed scene.
 */
#include "game/core/loading/loading_screen.h"

#include "game/core/mode_controller.h"
#include "game/core/util/extenders.h"
#include "game/player_data/user_data.h"
#include "platform/base/settings.h"
#include "platform/render/content/picture.h"
#include "platform/scene/scenes.h"
#include "platform/widgets/label.h"

namespace {

Routine OpenStartScene()
{
    co_await EndOfFrame();
    Scenes::Load("App");
}

} // namespace

void FirstLoad::OnStart() { Run(OpenStartScene()); }

namespace Assets::Source::Scripts::Loading {

void LoadingStoryController::Describe(Fields& fields)
{
    fields.Add("_storyUI", _storyUI);
    fields.Add("_defaultText", _defaultText);
}

void LoadingStoryController::ShowStory(const std::string& text)
{
    _storyUI->SetText(text.empty() ? _defaultText : text);
}

} // namespace Assets::Source::Scripts::Loading

namespace Source::Scripts::Loading {

void StartingProgressController::Describe(Fields& fields)
{
    SingletonMonoBehavior::Describe(fields);
    fields.Add("_progressBar", _progressBar);
    fields.Add("percentLabel", percentLabel);
}

void StartingProgressController::OnCreate()
{
    SingletonMonoBehavior::OnCreate();
    // The base creates the instance here only for a persistent singleton. Without this call
    // Instantiated() could still be false when a load arrives, and NextStepAsync would drop it.
    CreateInstance();
}

void StartingProgressController::NextStepAsync(std::shared_ptr<SceneLoad> operation)
{
    // Asks Instantiated() first, because Instance() would make a bar in a scene that has none.
    if (Instantiated())
        Instance()->_operation = std::move(operation);
}

void StartingProgressController::OnUpdate()
{
    // The value counts updates and does not measure the load. Without a load it goes 1, 3, 5 and
    // so on to 59, and one last step leaves it at 61. With an unfinished load it climbs on to 101,
    // which is why the label is capped at 100. Once the load is done it stays where it is.
    if (_operation ? !_operation->IsDone() && _currentProgress <= 100 : _currentProgress <= 59)
        _currentProgress += 2;
    _progressBar->SetFill(_currentProgress * 0.01f);
    if (percentLabel)
        percentLabel->SetText(fmt::format("{}%", std::min(_currentProgress, 100)));
}

} // namespace Source::Scripts::Loading

namespace Source::Scripts {

void LoadLevelAsync::Describe(Fields& fields)
{
    SingletonMonoBehavior::Describe(fields);
    fields.Add("_levelName", _levelName);
}

void LoadLevelAsync::LoadALevel()
{
    SetLevelName();
    Loading::StartingProgressController::NextStepAsync(Scenes::LoadAsync(_levelName));
}

void LoadLevelAsync::SetLevelName()
{
    using DataTransfer::StartMode;
    switch (DataTransfer::UserData::CurrentStartMode) {
    // Keeps the name that the field already holds.
    case StartMode::NotInit: break;
    case StartMode::Normal: _levelName = "GaragePlayer"; break;
    case StartMode::FromClearPrefs:
    case StartMode::First: _levelName = AppSettings::GetBool("privacyScreen") ? "PrivacyPolicy" : "FirstStart"; break;
    case StartMode::Training: _levelName = "Training"; break;
    default: throw std::invalid_argument("unknown start mode");
    }
}

} // namespace Source::Scripts

void SceneLoadingLogger::OnSceneLoaded(const std::string& scene)
{
    Log::Info("<color=maroon><b>{} scene loaded (in {} mode)</b></color> ", scene,
        scene == Scenes::ActiveName() ? "Single" : "Additive");
    // Neither SetModeGame nor Reset touches this flag, so it would outlast the battle without this
    // line.
    if (scene == "GaragePlayer")
        ModeController::IsInBattle = false;
}

void LoadingMode::OnCreate()
{
    // Reads the requested number and not Mode(), which reports DeathMatch for the match against
    // bots too. That match therefore gets no caption, and the overlay hides.
    const auto mode = static_cast<GameMode>(ModeController::ModeGame());
    if (mode == GameMode::DeathMatch || mode == GameMode::TeamBattle)
        Object().FindChild("Mode")->Get<Label>()->SetKey(mode == GameMode::DeathMatch ? "0087" : "0088");
    else
        Object().SetActive(false);
}

void RandomInfoLoading::Describe(Fields& fields)
{
    fields.Add("textureComponent", textureComponent);
    fields.Add("listLocalizations", listLocalizations);
    fields.Add("ignoreInSorvani", ignoreInSorvani);
}

void RandomInfoLoading::OnStart()
{
    std::vector<std::string> keys;
    for (const std::string& key : listLocalizations) {
        // Adding a key once keeps a repeated entry from being drawn more often than the others.
        if (!ListExtender::Contains(ignoreInSorvani, key))
            ListExtender::AddIfNotContains(keys, key);
    }
    if (keys.empty())
        return;

    const std::string& key = keys[Random::Range(0, static_cast<int>(keys.size()) - 1)];
    Get<Label>()->SetKey(key);
    if (const std::shared_ptr<Texture> picture = FindPicture("InfoPicture/" + key)) {
        textureComponent->SetTexture(picture);
    } else {
        // Without a picture the label's parent moves to local x 0, and its other coordinates stay
        // as they are.
        const Ref<SceneObject> holder = Object().Parent();
        holder->SetLocalPosition(VectorExtender::ChangeAxis(holder->LocalPosition(), AxisName::x, 0));
    }
}

void loadmainmenu::OnStart()
{
    CallAfter(0.25f, [] { Scenes::Load(27); });
}
