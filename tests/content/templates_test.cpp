#include "platform/base/resources.h"
#include "platform/scene/template_builder.h"
#include "support/game_test.h"

#include <algorithm>

namespace {

using ShippedTemplates = GameTest;

/// Such a template is checked through those that use it.
bool NeedsArguments(const XmlElement& xml)
{
    return std::ranges::any_of(
        xml.children, [](const XmlElement& child) { return child.name == "Param" && !child.Has("default"); });
}

TEST_F(ShippedTemplates, EverySceneAndTemplateLoads)
{
    for (const std::string& name : Resources::Names("scenes"))
        EXPECT_NO_THROW(TemplateBuilder().BuildScene(Resources::Get("scenes", name)).DestroyNow()) << name;
    for (const std::string& name : Resources::Names("templates"))
        if (!NeedsArguments(Resources::Get("templates", name)))
            EXPECT_NO_THROW(LoadTemplate(name)) << name;
}

} // namespace
