#pragma once

#include "platform/scene/component.h"
#include "platform/scene/scenes.h"
#include "platform/scene/template_scope.h"

#include <set>

/// Turns template XML (docs/architecture.md) into one tree, which it leaves inactive under the template holder. First
/// all objects and plain fields are made, then the fields that point at objects.
class TemplateBuilder {
public:
    /// `built` is told of the tree before its references are followed, since one may lead back to it.
    SceneObject& BuildTemplate(const XmlElement& xml, std::string_view name, Ref<SceneObject>& built);
    /// The scene's roots are the children of the result.
    SceneObject& BuildScene(const XmlElement& xml);

    /// Moves the children of an inactive wrapper under `parent`, without running hooks, and destroys the wrapper.
    static std::vector<SceneObject*> Unpack(SceneObject& wrapper, SceneObject& parent, int siblingIndex);

private:
    struct LinkedField {
        TemplateNode node;
        Fields::Field field;
        TemplateValue value;
        bool isElement;
        SceneObject* object;
    };

    SceneObject& BuildWhole(const std::function<void(SceneObject& holder)>& build);
    SceneObject& BuildObject(const TemplateNode& node, TemplateValues attributes, SceneObject& parent);
    SceneObject& BuildUse(const TemplateNode& node, TemplateValues attributes, SceneObject& parent);
    SceneObject& Enter(const XmlElement& xml, std::string_view name, const TemplateNode& user, TemplateValues arguments,
        SceneObject& parent, TemplateScope& scope);
    void BuildChildren(const TemplateNode& node, SceneObject& object, SceneObject& container, bool amend);
    void Edit(const TemplateNode& node, SceneObject& origin);
    void BuildComponent(const TemplateNode& node, SceneObject& object, bool amend);
    void ApplyObjectAttributes(const TemplateNode& node, const TemplateValues& attributes, SceneObject& object);
    void PassLayerDown(SceneObject& object, int layer);

    TemplateScope top;
    std::vector<LinkedField> linkedFields;
    std::vector<Ref<SceneObject>> wrappers;
    std::set<SceneObject*> withOwnLayer;
};

/// Scenes::Survey, for a scene's XML.
void SurveyScene(const XmlElement& xml, const Scenes::SurveyVisit& visit);
