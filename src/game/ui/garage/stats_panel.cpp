/*
 * Builds one grid row for each configured statistic when the panel starts. StatItem reads the
 * value from the preferences, and a copy of the row template shows it beside the localized title.
 * The values are read only then, so later changes to the preferences do not reach the rows.
 */
#include "game/ui/garage/stats_panel.h"

#include "game/core/util/scene_helpers.h"
#include "game/player_data/user.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "platform/storage/preferences.h"
#include "platform/storage/texts.h"
#include "platform/widgets/label.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/scroll_view.h"

void KeyValueObject::SetData(const std::string& key, const std::string& baseValue)
{
    KeyLabel->SetText(key);
    ValueLabel->SetText(baseValue);
}

void KeyValueObject::Describe(Fields& fields)
{
    fields.Add("KeyLabel", KeyLabel);
    fields.Add("ValueLabel", ValueLabel);
}

std::string StatItem::Value() const
{
    std::string text;
    std::int64_t sum = 0;
    // One pass gathers both forms, and IsString picks one at the end. Two numbers 3 and 4 give
    // "7"; two texts "3" and "4" give "34". Without keys the result is "0" or an empty text.
    for (const std::string& key : SplitNonEmpty(PrefsKeys, ',')) {
        // Returns at once, so other keys in the list add nothing to the id.
        if (IsString && key == "myId")
            return ToText(DataTransfer::User::GetVisibleId());
        text += Preferences::GetString(key);
        sum += Preferences::GetInt(key);
    }
    return IsString ? text : ToText(sum);
}

void StatItem::Describe(Fields& fields)
{
    fields.Add("LocalizationKey", LocalizationKey);
    fields.Add("PrefsKeys", PrefsKeys);
    fields.Add("IsString", IsString);
}

void StatsPanel::Describe(Fields& fields)
{
    fields.Add("_statsGrid", _statsGrid);
    fields.Add("_statItemTemplate", _statItemTemplate);
    fields.Add("_statItems", _statItems);
}

void StatsPanel::OnStart()
{
    PropManager::DestroyAllChildren(&_statsGrid->Object());
    for (const StatItem& item : _statItems) {
        const Ref<SceneObject> row = PropManager::InstantiateGO(&_statItemTemplate->Object(), &_statsGrid->Object());
        row->SetName(item.LocalizationKey);
        row->Get<KeyValueObject>()->SetData(Texts::Get(item.LocalizationKey), item.Value());
        row->SetActive(true);
    }
    // The rows must all be in place before the grid arranges them, and the scroll position is
    // reset after that.
    _statsGrid->Reposition();
    if (const Ref<ScrollView> view = _statsGrid->Object().GetInParents<ScrollView>())
        view->ResetPosition();
}
