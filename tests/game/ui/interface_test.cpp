/*
 * Implements the fixture's helpers; those that build or press something also step the game, so a
 * test can check the result at once.
 */
#include "interface_test.h"

#include "game/story/training.h"
#include "platform/storage/preferences.h"

InterfaceTest::InterfaceTest()
{
    // Written before the root is built, so whatever starts under it finds the basics done.
    Preferences::SetInt(Training::fieldNameBasics, static_cast<int>(TrainingState::BASICS_DONE));
    root = BuildFromXml(R"(<Use template="Skin/Root"/>)");
}

Ref<SceneObject> InterfaceTest::Put(const std::string& xml)
{
    const Ref<SceneObject> object = BuildFromXml(xml, root);
    Step(2);
    return object;
}

std::string InterfaceTest::TextOf(std::string_view name) const
{
    // Hidden labels are read too; the name must exist and have a label beneath it.
    return Named(name)->GetInChildren<Label>(Inactive::Include)->Text();
}

void InterfaceTest::Click(std::string_view name)
{
    Step(2);
    mouse.Click(Named(name));
    Step(3);
}

void InterfaceTest::Tap(KeyCode key)
{
    // Both events are fed before the game steps again.
    InputFeed::Press(key);
    InputFeed::Release(key);
    Step(6);
}
