/*
 * Runs the menu of the key chests: it fills each chest with a price and its prize tiles, and turns
 * a press on Open into a draw followed by a short lid animation. Paying, drawing and granting
 * happen in SuperChestSystem, and this code shows the result. `revealing` holds the running
 * animation, which blocks both a second opening and a close.
 */
#include "game/rewards/chests/super_chest_ui.h"

#include "game/progression/levels/level_controller.h"
#include "game/rewards/chests/super_chest_system.h"
#include "game/rewards/prize_manager.h"
#include "game/shop/menu/item_figures.h"
#include "game/shop/menu/shop_slot.h"
#include "platform/audio/sound.h"
#include "platform/base/enum_names.h"
#include "platform/base/numbers.h"
#include "platform/storage/texts.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/tween.h"

#include <algorithm>

void SuperChestUI::Describe(Fields& fields)
{
    MenuBase::Describe(fields);
    fields.Add("chests", chests);
}

void SuperChestUI::OnShow()
{
    instance = this;
    for (int chest = 0; chest < std::ssize(chests); ++chest)
        chests[chest]->FindDescendant("Open")->Get<Button>()->onClick.Set(this, [this, chest] { Open(chest); });
    UpdateButtons();
}

void SuperChestUI::OnHide() { ExpController::RefreshIfPresent(); }

void SuperChestUI::Close()
{
    // A close during the animation is dropped, not postponed: the player has to ask again
    // afterwards.
    if (!revealing)
        MenuBase::Close();
}

void SuperChestUI::UpdateButtons()
{
    // The position in `chests` is also the chest number given to SuperChestSystem, so the list
    // must keep the order of its tables.
    for (int chest = 0; chest < std::ssize(chests); ++chest) {
        ShowPrice(
            *chests[chest]->FindDescendant("Open")->FindChild("Label")->Get<Label>(), SuperChestSystem::PriceOf(chest));
        ShowTable(chest);
    }
}

void SuperChestUI::ShowTable(int chest) const
{
    const Ref<SceneObject> prototype = chests[chest]->FindDescendant("Prize");
    const std::vector<ChestPrize> table = SuperChestSystem::Table(chest);
    const std::vector<int> open = SuperChestSystem::OpenLines(chest);
    // Tiles of the previous call go first, since this runs again after each opening and would
    // otherwise pile them up.
    ClearCopies(prototype);
    for (int line = 0; line < std::ssize(table); ++line) {
        const std::vector<Prize> candidates = SuperChestSystem::Candidates(table[line]);
        // A line that can give this player nothing gets no tile at all, while one that is merely
        // out of the next draw stays visible but dimmed.
        if (candidates.empty())
            continue;
        const Prize& example = candidates.front();
        const bool isTaken = std::ranges::count(open, line) == 0;
        const Ref<SceneObject> tile = AddCopy(prototype, fmt::format("Line{}", line));
        const Ref<TextureWidget> picture = tile->FindChild("Picture")->Get<TextureWidget>();
        picture->SetTexture(PrizeManager::GetTexture(example.type, example.prizeId));
        picture->SetAlpha(isTaken ? 0.3f : 1);
        tile->FindChild("Taken")->SetActive(isTaken);
        tile->FindChild("Count")->Get<Label>()->SetText(example.prizeId.empty() || example.count > 1
                ? ToText(example.count)
                : Texts::Get("chest.line." + EnumName(table[line].t)));
    }
}

void SuperChestUI::Open(int chest)
{
    if (revealing)
        return;
    // The prize is granted before the show, so that quitting during it loses nothing.
    if (const std::optional<Prize> prize = SuperChestSystem::Open(chest))
        revealing = Run(Reveal(chest, *prize));
}

// The prize is taken by value because the routine outlives the local variable in Open.
Routine SuperChestUI::Reveal(int chest, Prize prize)
{
    const Ref<SceneObject> box = chests[chest]->FindDescendant("Shaker"), lid = box->FindDescendant("Lid");
    Sound::Play(SoundClip::Get("chest_open"));
    for (const float tilt : {7.f, -7.f, 9.f, -9.f, 0.f}) {
        box->SetLocalEuler({0, 0, tilt});
        co_await RealSeconds(0.08);
    }
    lid->SetLocalEuler({0, 0, 0});
    TweenRotation::Begin(lid, 0.35f, {-80, 0, 0}, Ease::Back);
    // The lid turns for 0.35 of these 0.7 seconds and then stays open for the rest.
    co_await RealSeconds(0.7);
    lid->SetLocalEuler({0, 0, 0});
    UpdateButtons();
    PrizeManager::Show(prize, prize.type == PrizeType::UPGRADE ? Texts::Get("prize.upgrade") : "");
}
