#pragma once

#include "platform/base/date_time.h"
#include "platform/scene/component.h"

namespace BoosterOfQuazzle {

/// Extra gold and experience for every match, until the date in the preference "QuazzleBaffEnd".
class QuazzleBaff final : public Tracked {
public:
    static QuazzleBaff& Instance();

    /// Later calls do nothing.
    void Init();
    bool IsActive() const;

    int gold = 0, experience = 0;

private:
    bool initialized = false;
    DateTime dateEnd;
};

/// The booster's share of a finish panel. Both amounts are 0 once it has ended.
class QuazzleBaffFinishPanel final : public Component {
public:
    static int GetBoosterGold();
    static int GetBoosterExp();
};

} // namespace BoosterOfQuazzle
