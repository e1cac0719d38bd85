/*
 * Turns away devices with too little memory and otherwise fills a grid with the skins of the game
 * data, in a new random order at each opening. Showing the menu drives this: the memory check
 * comes first, then the old cells are replaced, then a routine lays the grid out twice. The two
 * actions only hand over to the bank menu or to the match connection.
 */
#include "game/battle_royale/hud/panel_battle_royale_start.h"

#include "game/core/assets/asset_bundles_loader.h"
#include "game/core/game_mode.h"
#include "game/core/util/extenders.h"
#include "game/core/util/messages.h"
#include "game/match/photon_controller.h"
#include "game/shop/bank/bank_panel.h"
#include "platform/base/random.h"
#include "platform/sdk/device.h"
#include "platform/storage/game_data.h"
#include "platform/storage/texts.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/sprite.h"

namespace {

constexpr char skinsSchema[] = "EquipSkins";
constexpr char iconBundle[] = "bricons";
const std::string iconFolder = "BattleRoyale_Items/";

} // namespace

void PanelBattleRoyaleStart::Describe(Fields& fields)
{
    MenuBase::Describe(fields);
    fields.Add("_itemTemplateFlier", _itemTemplateFlier);
    fields.Add("_itemTemplateLine", _itemTemplateLine);
    fields.Add("_itemGrid", _itemGrid);
    fields.Add("_itemScrollView", _itemScrollView);
    fields.Action("ToShop", &PanelBattleRoyaleStart::ToShop);
    fields.Action("StartBattleRoyale", &PanelBattleRoyaleStart::StartBattleRoyale);
}

void PanelBattleRoyaleStart::OnShow()
{
    const int memory = Device::MemoryMegabytes();
    // A reading of 0 is let in, 599 is refused and 600 passes. The return keeps the showcase from
    // being built for a menu that was just closed.
    if (memory != 0 && memory < MIN_MEMORY_MB) {
        Close();
        PropManager::SendGlobalMessage(Texts::Get("1085"), 3);
        return;
    }
    FillShowcase();
}

void PanelBattleRoyaleStart::FillShowcase()
{
    if (!_itemGrid)
        return;
    const Ref<SceneObject> grid = &_itemGrid->Object();
    // Without this, each opening would add another set of cells to the last one.
    TransformExtender::DestroyAllChildren(grid);
    std::vector<std::string> keys = GameData::Keys(skinsSchema);
    Random::Shared().Shuffle(keys);
    for (const std::string& key : keys) {
        const GameRecord* record = GameData::Find(key);
        // A key without a record gets the line template, like a key of any other slot.
        const Ref<SceneObject> original =
            record && record->GetString("Slot") == "Fliers" ? _itemTemplateFlier : _itemTemplateLine;
        if (!original)
            continue;
        const Ref<SceneObject> item = Instantiate(original);
        TransformExtender::SetParentAndResetCoords(item, grid);
        item->SetName(key);
        if (const Ref<TextureWidget> picture = item->GetInChildren<TextureWidget>(Inactive::Include))
            picture->SetTexture(AssetBundles::AssetBundlesLoader::LoadTextureFromBundle(iconBundle, iconFolder + key));
        item->SetActive(true);
    }
    // Reopening during the 0.1 second wait would otherwise leave two layout routines working on
    // one grid.
    StopRoutines("LayOut");
    Run(LayOut(), "LayOut");
}

Routine PanelBattleRoyaleStart::LayOut()
{
    for (int pass = 0; pass < 2; ++pass) {
        // The grid goes first, because the scroll position depends on where its cells end up.
        if (_itemGrid)
            _itemGrid->Reposition();
        if (_itemScrollView)
            _itemScrollView->ResetPosition();
        if (pass == 0)
            co_await Seconds(0.1);
    }
}

void PanelBattleRoyaleStart::ToShop()
{
    MenuEvents::OpenMenuEvent(MenuType::Bank, MenuParams::Of(BankPanel::Goods::Blueprints));
}

void PanelBattleRoyaleStart::StartBattleRoyale()
{
    Logic::PhotonController::Instance()->JoinMap(static_cast<int>(GameMode::BattleRoyale), false);
}
