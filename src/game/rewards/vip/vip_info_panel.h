#pragma once

#include "platform/scene/component.h"

class Label;

namespace VipSystem {

struct Level;

/// The bank's VIP page: the time that is left, and a card for each level.
class VipInfoPanel final : public Component {
public:
    static inline Ref<VipInfoPanel> instance; ///< While it is shown.

    static void ShowInfo();

    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void Refresh();
    void AddCard(const Level& level);
    void Take(int id);

    Ref<SceneObject> card; ///< The prototype.
    Ref<Label> status;
    bool isStale = false;
};

} // namespace VipSystem
