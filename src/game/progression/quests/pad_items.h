#pragma once

#include "game/progression/quests/soft_task.h"
#include "platform/scene/component.h"

class Label;
class TextureWidget;

/// One quest in the quest panel.
class PadItem : public Component {
public:
    void Describe(Fields& fields) override;
    /// `position` counts from 0.
    void Init(int position, SoftTasks::Quest quest);
    void UpdateItem();

protected:
    /// Everything but the prize and the progress.
    virtual void ShowState() = 0;
    virtual void Collect() const {}

    Ref<Label> _header;
    Ref<SceneObject> _block, _buttonGet, _done;
    Ref<TextureWidget> _texture;
    Ref<SceneObject> _progress; ///< Optional.
    SoftTasks::Quest _quest;
    int numQuest = 0; ///< From 1.

private:
    void GetClick();

    Ref<Label> _prise;
};

class MarathonItem final : public PadItem {
public:
    void Describe(Fields& fields) override;

private:
    void ShowState() override;
    void Collect() const override;
    /// In the place of the picture: a character wearing the skin that the day gives.
    void ShowSkin(const std::string& skinId) const;

    Ref<SceneObject> forItemSale; ///< The sale badge of an offer, with its label.
    Ref<SceneObject> skinDummy;
};

class TasksItem final : public PadItem {
public:
    void Describe(Fields& fields) override;
    /// Takes the player to where the quest can be done.
    void ModeClick();

private:
    void ShowState() override;
    void Collect() const override;

    Ref<SceneObject> _buttonMode;
};

class DailyItem final : public PadItem {
public:
    void Describe(Fields& fields) override;
    /// For an advert.
    void ReplaceDailyTask();

private:
    void ShowState() override;
    void Collect() const override;

    Ref<SceneObject> _buttonChange;
};

class BlockItem final : public PadItem {
public:
    void Describe(Fields& fields) override;

private:
    void ShowState() override;

    Ref<SceneObject> selector;
};
