/*
 * Fills item slots with picture, title and count, and keeps one selectable slot chosen among all
 * that exist. The Init methods differ in where their texts come from and how they treat the
 * blueprint back; all write through Show, which skips absent parts. The selectable slots share a
 * static list and a static choice.
 */
#include "game/ui/widgets/item_slots.h"

#include "game/rewards/prize.h"
#include "game/rewards/prize_manager.h"
#include "platform/base/numbers.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"

void UIItemSlot::Init(const Prize& prize)
{
    // The count goes to its own label if there is one, and the title gets 0; without that label
    // the title gets the real count instead.
    const std::string title = PrizeManager::GetLocalizedTitle(prize.type, labelCount ? 0 : prize.count, prize.prizeId);
    Show(PrizeManager::GetTexture(prize.type, prize.prizeId), title, ToText(prize.count));
    if (backBlueprint)
        backBlueprint->SetActive(false);
    if (labelCount)
        labelCount->Object().SetActive(prize.count > 1);
}

void UIItemSlot::InitBlueprint(std::shared_ptr<Texture> picture, const std::string& title, int count)
{
    Show(std::move(picture), title, ToText(count));
}

void UIItemSlot::InitRoyaleItem(const Prize& item, const std::string& rankTitle)
{
    Show(PrizeManager::GetTexture(item.type, item.prizeId), rankTitle, "");
    if (backBlueprint)
        backBlueprint->SetActive(true);
}

void UIItemSlot::Describe(Fields& fields)
{
    fields.Add("labelTitle", labelTitle);
    fields.Add("labelCount", labelCount);
    fields.Add("textureItem", textureItem);
    fields.Add("backBlueprint", backBlueprint);
}

void UIItemSlot::Show(std::shared_ptr<Texture> picture, const std::string& title, const std::string& count)
{
    if (textureItem)
        textureItem->SetTexture(std::move(picture));
    if (labelTitle)
        labelTitle->SetText(title);
    if (labelCount)
        labelCount->SetText(count);
}

void UIItemSlotSelectable::Select()
{
    const bool chosen = Selected.Pointer() == this;
    _myWidget->SetAlpha(chosen ? 1 : 0.4f);
    _selector->SetActive(chosen);
}

void UIItemSlotSelectable::OnClickSelect()
{
    // The choice changes first, then every slot repaints from it, and listeners come last so that
    // they find both up to date.
    Selected = this;
    for (const Ref<UIItemSlotSelectable>& slot : all)
        slot->Select();
    onSelected.Raise();
}

void UIItemSlotSelectable::Describe(Fields& fields)
{
    UIItemSlot::Describe(fields);
    fields.Add("index", index);
    fields.Add("_myWidget", _myWidget);
    fields.Add("_selector", _selector);
}

void UIItemSlotSelectable::OnCreate()
{
    all.push_back(this);
    // The first slot of a new set becomes the choice, replacing one left from slots now gone.
    // onSelected is not raised for it.
    if (all.size() == 1)
        Selected = this;
    Select();
}

void UIItemSlotSelectable::OnDestroy() { std::erase(all, Ref<UIItemSlotSelectable>(this)); }
