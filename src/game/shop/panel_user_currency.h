#pragma once

#include "game/shop/currency.h"
#include "platform/scene/component.h"

class Label;

/// The row of balances in the top right corner: the template "UserCurrency".
class PanelUserCurrency final : public Component {
public:
    static Ref<PanelUserCurrency> Add(Ref<SceneObject> parent, int depth, bool showVipPoints);

    void Describe(Fields& fields) override { fields.Add("vipPoints", vipPoints); }

private:
    Ref<SceneObject> vipPoints;
};

/// One balance. It counts its way to every change.
class CurrencyCounter final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnUpdate() override;

    void OpenBank();

private:
    int Balance() const { return Currency::Get(currency).GetUserBalance(); }
    void Refresh();

    CurrencyType currency = CurrencyType::COINS;
    Ref<Label> label;
    Ref<SceneObject> icon; ///< Jumps when the balance changes.
    int from = 0, to = 0;
    float progress = 1;
};
