#pragma once

#include "platform/scene/component.h"

/// Shows a banner only while a special offer runs.
class OfferBannerActivator final : public Component {
public:
    static void CheckOffers();

    void Describe(Fields& fields) override { fields.Add("banner", banner); }
    void OnStart() override;

private:
    static inline Ref<OfferBannerActivator> instance;

    Ref<SceneObject> banner;
};
