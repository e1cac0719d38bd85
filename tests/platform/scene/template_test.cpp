/*
 * Checks how templates turn into objects: parameters, nested uses, edits, slots, references
 * between objects and bindings to actions. Dial offers one field of each kind to fill, and the
 * fixture defines a small family of templates that use each other. The tests load, copy, send
 * messages to or survey these templates, and feed in broken markup to check the message and that
 * no object remains.
 */
#include "platform/base/resources.h"
#include "platform/scene/action_list.h"
#include "platform/scene/scenes.h"
#include "support/scene_test.h"

#include <gmock/gmock.h>

namespace {

struct Dial final : Component {
    // The values are neither consecutive nor start at zero, so a name has to map to its enumerator
    // and not to its position in the list.
    enum class Mode : std::int16_t { Off = -3, Slow = 1, Fast };

    struct Stop {
        void Describe(Fields& fields)
        {
            fields.Add("at", at);
            fields.Add("mark", mark);
        }
        float at = 0;
        Ref<SceneObject> mark;
    };

    void Describe(Fields& fields) override
    {
        fields.Add("value", value);
        fields.Add("mode", mode);
        fields.Add("marks", marks);
        // The field is called "stop" because every `<stop>` element adds one entry to the list.
        fields.Add("stop", stops);
        fields.Add("onTurn", onTurn);
        // Makes Set callable from text, in a binding such as "Dial.Set(7)" or in a message, with
        // the argument converted to int.
        fields.Action("Set", &Dial::Set);
    }

    void Set(int to) { value = to; }

    int value = 0;
    Mode mode = Mode::Slow;
    std::vector<Ref<SceneObject>> marks;
    std::vector<Stop> stops;
    ActionList onTurn;
};

class TemplateTest : public SceneTest {
protected:
    TemplateTest()
    {
        ComponentRegistry::Instance().Add<Dial>();
        // The `xml` delimiter is needed because the text itself contains a closing bracket
        // followed by a quote, after Set(7). Repeat counts i from 0, and `if="$i"` drops the 0,
        // leaving Mark1 and Mark2. "Loop" uses itself and fails only when it is loaded.
        Resources::Define("templates", "Test/all", R"xml(<Group>
            <Object name="Knob"><Param name="value" default="1"/><Param name="onTurn" default=""/>
              <Object name="Cap"><Dial value="${value * 2 + 1}" onTurn="$onTurn"/><Slot/></Object>
            </Object>
            <Use name="BigKnob" template="Test/Knob" value="10" scale="2"/>
            <Use name="Loop" template="Test/Loop"/>
            <Object name="Board">
              <Dial mode="Off" marks="Marks/*, @Test/Board"><stop at="2.5" mark="#Mark1"/></Dial>
              <Object name="Marks"><Repeat count="3"><Object name="Mark$i" if="$i"/></Repeat></Object>
              <Use template="Test/BigKnob" layer="UI" onTurn="..:Dial.Set(7)">
                <Edit path="#Cap"><Dial mode="Fast"/></Edit><Object name="Sticker"/>
              </Use>
            </Object></Group>)xml");
    }
};

TEST_F(TemplateTest, ReferencesAndBindingsOfACopyPointIntoTheCopy)
{
    const Ref<SceneObject> original = LoadTemplate("Test/Board"), board = Instantiate(original);
    const Ref<Dial> dial = board->Get<Dial>();
    EXPECT_EQ(board->Name(), "Board(Clone)");
    EXPECT_EQ(dial->mode, Dial::Mode::Off);
    EXPECT_EQ(dial->marks, (std::vector{board->FindChild("Marks/Mark1"), board->FindChild("Marks/Mark2"), board}));
    EXPECT_EQ(dial->stops.at(0).mark, dial->marks[0]);

    // The binding is written on the BigKnob use, so ".." leads from there to the board. The cap's
    // own parent carries no Dial.
    board->FindChild("BigKnob/Cap")->Get<Dial>()->onTurn.Invoke();
    EXPECT_EQ(dial->value, 7);
    EXPECT_EQ(original->Get<Dial>()->value, 0);
}

TEST_F(TemplateTest, AUsePassesArgumentsAmendsAndFillsTheSlot)
{
    const Ref<SceneObject> cap = LoadTemplate("Test/Board")->FindChild("BigKnob/Cap");
    // The edit changes the Dial that is already on the cap instead of adding a second. Its value
    // is 10 * 2 + 1, from the argument BigKnob passes to Knob. "Sticker" lands under the cap
    // because the slot is there, and takes over the layer of the use.
    EXPECT_EQ(cap->GetAll<Dial>().size(), 1u);
    EXPECT_EQ(cap->Get<Dial>()->value, 21);
    EXPECT_EQ(cap->Get<Dial>()->mode, Dial::Mode::Fast);
    EXPECT_EQ(cap->Scale().x, 2);
    EXPECT_EQ(cap->FindChild("Sticker")->Layer(), 5);
}

TEST_F(TemplateTest, AMessageGoesUpTheParents)
{
    const Ref<SceneObject> board = Instantiate(LoadTemplate("Test/Board"));
    // The mark has no Dial to answer, so the plain message fails; the upward one reaches the
    // board.
    EXPECT_FALSE(board->FindDescendant("Mark1")->Send("Set", "4"));
    EXPECT_TRUE(board->FindDescendant("Mark1")->SendUpwards("Set", "4"));
    EXPECT_EQ(board->Get<Dial>()->value, 4);
}

TEST_F(TemplateTest, AMistakeNamesFileAndLineAndLeavesNothingBehind)
{
    const std::pair<const char*, const char*> mistakes[] = {{"<Dail/>", "no component \"Dail\""},
        {"<Dial valve='1'/>", "no field \"valve\""}, {"<Dial value='1.5'/>", "whole number"},
        {"<Dial mode='Quick'/>", "one of Off Slow Fast"}, {"<Dial marks='Nowhere'/>", "leads nowhere"},
        {"<Dial onTurn='Dial.Spin'/>", "no action \"Spin\""}, {"<Dial onTurn='Dial.Set(x)'/>", "whole number"},
        {"<Dial><stop where='1'/></Dial>", "no field \"where\""}, {"<Dial value='$size'/>", "no parameter \"size\""},
        {"<Use template='Test/Knob' valve='1'/>", "valve"}, {"<Use template='Test/Nob'/>", "no template"},
        {"<Object layer='Cake'/>", "no layer"}, {"<Dial value=1/>", ""}};
    for (const auto& [line, complaint] : mistakes) {
        EXPECT_THAT([&] { BuildFromXml(fmt::format("<Object>\n\n{}</Object>", line)); },
            testing::ThrowsMessage<ContentError>(
                AllOf(testing::HasSubstr("document:3"), testing::HasSubstr(complaint))))
            << line;
    }
    EXPECT_THROW(LoadTemplate("Test/Loop"), ContentError);
    // Each failed build had already begun an outer object, which has to be gone again.
    EXPECT_TRUE(SceneObject::Roots().empty());
}

TEST_F(TemplateTest, ASurveyReadsTheValuesThatABuildWouldAndBuildsNothing)
{
    Resources::Define("scenes", "TemplateSurvey", R"xml(<Scene>
        <Use template="Test/Board"/><Object name="Plain" unless="0"><Dial value="3"/></Object></Scene>)xml");
    std::vector<std::string> seen;
    const auto note = [&](std::string_view component, std::string_view attribute, std::string_view value) {
        seen.push_back(fmt::format("{}.{}={}", component, attribute, value));
    };
    Scenes::Survey("TemplateSurvey", note);
    // Values arrive in document order with expressions already worked out, as in 21. An edit is
    // reported as a further entry after the value it amends.
    EXPECT_THAT(seen,
        testing::ElementsAre("Dial.mode=Off", "Dial.marks=Marks/*, @Test/Board", "Dial.value=21",
            "Dial.onTurn=..:Dial.Set(7)", "Dial.mode=Fast", "Dial.value=3"));
    EXPECT_TRUE(SceneObject::Roots().empty());

    Resources::Define("scenes", "TemplateSurveyLoop", "<Scene><Use template='Test/Loop'/></Scene>");
    EXPECT_THROW(Scenes::Survey("TemplateSurveyLoop", note), ContentError);
}

TEST_F(TemplateTest, ANameCannotReachOutsideTheContent)
{
    EXPECT_TRUE(Resources::ReadFile("badwords.xml"));
    EXPECT_FALSE(Resources::ReadFile("../config/settings.xml"));
    // This is the file read successfully above, so it is the absolute path that is refused, not a
    // missing file. Likewise "Test/../Test/Board" would lead to an existing template if it were
    // simplified.
    EXPECT_FALSE(Resources::ReadFile(Resources::RootFolder() + "/content/badwords.xml"));
    EXPECT_FALSE(LoadTemplate("Test/../Test/Board"));
    EXPECT_FALSE(LoadTemplate("/Test/Board"));
}

} // namespace
