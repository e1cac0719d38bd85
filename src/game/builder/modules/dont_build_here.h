#pragma once

#include "platform/physics/contacts.h"
#include "platform/scene/component.h"

namespace MapCraft {

/// A trigger volume in which nothing may be built: an element inside it cannot be set, and one that was set is taken
/// off again.
class DontBuildHere final : public Component, public TriggerListener {
public:
    void OnTriggerStay(Collider& other) override;
};

} // namespace MapCraft
