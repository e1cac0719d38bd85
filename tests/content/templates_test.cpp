/*
 * Builds every scene and every template that can stand alone, with an exception as the only sign
 * of failure. NeedsArguments sorts out the templates that cannot be loaded by themselves.
 */
#include "platform/base/resources.h"
#include "platform/scene/template_builder.h"
#include "support/game_test.h"

#include <algorithm>

namespace {

using ShippedTemplates = GameTest;

/// Such a template is checked through those that use it.
bool NeedsArguments(const XmlElement& xml, const XmlElement* user = nullptr)
{
    // A Param is missing if it has no default and the user, if there is one, has no attribute of
    // that name.
    const auto isMissing = [&](const XmlElement& child) {
        return child.name == "Param" && !child.Has("default") && !(user && user->Has(child.Get("name")));
    };
    // For a root Use, its attributes are the arguments of the template it names. The check goes
    // one level deep: with a user given, no further base is looked up.
    const XmlElement* base = xml.name == "Use" && !user ? Resources::Find("templates", xml.Get("template")) : nullptr;
    return std::ranges::any_of(xml.children, isMissing) || (base && NeedsArguments(*base, &xml));
}

TEST_F(ShippedTemplates, EverySceneAndTemplateLoadsAndEverySceneCanBeSurveyed)
{
    for (const std::string& name : Resources::Names("scenes")) {
        EXPECT_NO_THROW(TemplateBuilder().BuildScene(Resources::Get("scenes", name)).DestroyNow()) << name;
        EXPECT_NO_THROW(Scenes::Survey(name, [](std::string_view, std::string_view, std::string_view) {})) << name;
    }
    for (const std::string& name : Resources::Names("templates"))
        if (!NeedsArguments(Resources::Get("templates", name)))
            EXPECT_NO_THROW(LoadTemplate(name)) << name;
}

} // namespace
