/*
 * Presents the player's map from slot 1 as a choice, with its name, picture and lock. OnCreate
 * runs Init, which reads the map and sets the button's lock, and then shows the required level if
 * the builder mode is not available yet. A missing or unfinished map goes through NotFinished,
 * which locks the button.
 */
#include "game/builder/editor/builder_slot_in_choose_mode.h"

#include "game/core/game_mode.h"
#include "game/core/mode_controller.h"
#include "game/data_layer/legacy/builded_map_data.h"
#include "game/match/rooms/room_menus.h"
#include "game/player_data/maps.h"
#include "game/ui/widgets/tabs.h"
#include "platform/base/numbers.h"
#include "platform/render/content/picture.h"
#include "platform/storage/texts.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"

#include <algorithm>

using namespace Tessarin::Gorvash::Legacy;

void BuilderSlotInChooseMode::Describe(Fields& fields)
{
    fields.Add("texturePreview", texturePreview);
    fields.Add("notFinishedLabel", notFinishedLabel);
    fields.Add("needLevelObject", needLevelObject);
    fields.Add("needLevelLabel", needLevelLabel);
    fields.Add("title", title);
}

void BuilderSlotInChooseMode::OnCreate()
{
    instance = this;
    // Init already locks the button for a level that is too low; the code below only explains that
    // lock to the player.
    Init();
    constexpr int builderMode = static_cast<int>(GameMode::BuilderMode);
    const bool allowed = ModeRestrictController::IsModeAvailable(builderMode);
    if (needLevelObject)
        needLevelObject->SetActive(!allowed);
    if (allowed)
        return;
    Log::Info("Disable {}", Name());
    if (needLevelLabel)
        needLevelLabel->SetText(
            ToText(ModeRestrictController::GetMinimumLevelForMode(builderMode)) + " " + Texts::Get("0400"));
}

void BuilderSlotInChooseMode::Init()
{
    const DataTransfer::UserMaps::MapPointer map = DataTransfer::UserMaps::GetMapData(1);
    // The map is tested first, so the points are not read when there is none.
    const bool hasCapturePoint =
        map && std::ranges::count(map->spec, SpecialPoint::CapturePoint, &SpecialPosition::Point) > 0;
    constexpr int capturePointMode = static_cast<int>(GameMode::CapturePoint);
    // Capture point needs the map's point: without it the slot stays locked under the plain title.
    if (!map || (!hasCapturePoint && UI::BattleMode::ModeSelectPanel::SelectedMode == capturePointMode))
        return NotFinished();
    if (map->IsFinished()) {
        // Hidden explicitly, so that running Init again after the map is finished undoes an
        // earlier NotFinished.
        if (notFinishedLabel)
            notFinishedLabel->SetActive(false);
        // Below the builder's level the slot shows its lock, and holds it too.
        if (const Ref<RadioButton> button = Get<RadioButton>())
            button->SetLocked(!ModeRestrictController::IsModeAvailable(static_cast<int>(GameMode::BuilderMode)));
    } else {
        // This writes the plain title too, but the code below replaces it, so an unfinished map is
        // locked yet keeps its own name and picture.
        NotFinished();
    }
    // An absent name and an empty one are treated alike, and both give the plain title.
    if (title)
        title->SetText(map->mapName.value_or("").empty() ? Texts::Get(noNameKey) : *map->mapName);
    // Until the editor has taken its picture, the slot shows the builder's own.
    if (texturePreview)
        texturePreview->SetTexture(DataTransfer::UserMaps::HasMapPreview(1)
                ? DataTransfer::UserMaps::GetMapPreview(1)
                : LoadPicture("PreviewMaps/Builder_Preview"));
}

// Serves as the whole result when Init returns early, leaving the picture unchanged, and as one
// step of it for an unfinished map.
void BuilderSlotInChooseMode::NotFinished()
{
    if (const Ref<RadioButton> button = Get<RadioButton>())
        button->SetLocked(true);
    if (notFinishedLabel)
        notFinishedLabel->SetActive(true);
    if (title)
        title->SetText(Texts::Get(noNameKey));
}
