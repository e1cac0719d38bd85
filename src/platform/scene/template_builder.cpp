/*
 * Turns template and scene XML into trees of scene objects in two passes. BuildWhole runs the
 * walk, in which BuildChildren hands each element to BuildObject, BuildUse, Edit or
 * BuildComponent, and each use opens a TemplateScope that holds its parameters. Fields that point
 * at objects, and fields written as child elements, wait in linkedFields until the whole tree
 * stands; wrappers marked for unpacking are dissolved after that. These lists are not cleared, so
 * a builder serves one tree. The survey at the end walks the same elements and scopes but makes no
 * objects.
 */
#include "platform/scene/template_builder.h"

#include "platform/base/resources.h"
#include "platform/scene/layers.h"
#include "platform/scene/world_state.h"

#include <algorithm>

namespace {

constexpr std::string_view kind = "templates";
/// Deeper than this, a template includes itself.
constexpr int maxUseDepth = 40;

template <class T>
T Parsed(std::string_view text)
{
    T value{};
    ParseValue(text, value);
    return value;
}

// Without a slash, rfind gives npos and npos + 1 wraps to 0, so the whole name stays: "ui/Button"
// gives "Button", and "Button" gives "Button".
std::string LastSegment(std::string_view name) { return std::string(name.substr(name.rfind('/') + 1)); }

const Fields::Field& FieldOf(
    const Fields& fields, const TemplateNode& node, std::string_view owner, std::string_view name)
{
    const Fields::Field* field = fields.FindField(name);
    if (!field)
        node.Fail(fmt::format("{} has no field \"{}\"", owner, name));
    return *field;
}

void LoadAttribute(
    const TemplateNode& node, const Fields::Field& field, const TemplateValue& value, SceneObject* object)
{
    // A path in an argument starts at the root of the use that got it. That root is set only when
    // Enter has built the use, so a plain field loaded during the walk may still fall back to its
    // own object, while linked fields load later and find it.
    SceneObject* origin = value.givenTo && value.givenTo->root ? value.givenTo->root : object;
    node.Guard(field.name, [&] { field.kind->load(field.value, {value.text, nullptr, origin}); });
}

void LoadElement(const TemplateNode& node, const Fields::Field& field, SceneObject* object)
{
    // The text goes in as written in the XML, with no parameters replaced. The node goes along so
    // that a record can read its attributes and children in the right scope.
    node.Guard(field.name, [&] { field.kind->load(field.value, {node.xml->text, &node, object}); });
}

/// Later values replace earlier ones of the same name.
TemplateValues Overlay(TemplateValues base, const TemplateValues& over)
{
    for (const auto& entry : over) {
        // Removing before appending keeps names unique, but moves a replaced entry to the end:
        // name=A, tag=x overlaid with name=B gives tag=x, name=B.
        Take(base, entry.first);
        base.push_back(entry);
    }
    return base;
}

/// Gives `scope` the parameters that the template declares, from the arguments or their defaults, and answers the
/// attributes of its root element: arguments that it does not declare go there, to the object or on to the template
/// that this one is made from.
TemplateValues EnterScope(const XmlElement& xml, std::string_view name, const TemplateNode& user,
    TemplateValues arguments, TemplateScope& scope)
{
    for (const XmlElement& declaration : xml.children) {
        if (declaration.name != "Param")
            continue;
        declaration.AllowOnly({"name", "default"});
        const std::string parameter = declaration.Get("name");
        // Taking a declared argument out of the list is what leaves only undeclared ones for the
        // root element.
        std::optional<TemplateValue> value = Take(arguments, parameter);
        // A declared "name" serves twice: as a parameter, and put back among the arguments so that
        // it still names the object.
        if (value && parameter == "name")
            arguments.emplace_back(parameter, *value);
        if (!value && !declaration.Has("default"))
            user.Fail(fmt::format("\"{}\" needs the parameter \"{}\"", name, parameter));
        // The default is read in the scope being filled, so it can use parameters declared above
        // it but not those below.
        if (!value)
            TemplateNode{&declaration, &scope}.Guard(
                "default", [&] { value = scope.Substitute(declaration.Get("default")); });
        // An argument passed on from an outer use keeps that use as its origin; a literal or a
        // default belongs to this one.
        value->givenTo = value->givenTo ? value->givenTo : &scope;
        scope.parameters[parameter] = *value;
    }
    const TemplateNode root{&xml, &scope};
    // Precedence rises from left to right. For "ui/Button" the object is called "Button", unless
    // the root element has a name, unless the user gives one. The root's attributes can be read
    // only now that the parameters are filled in.
    return Overlay(Overlay({{"name", {LastSegment(name)}}}, root.Attributes()), arguments);
}

/// The template that a `Use` names, checked as the builder checks it.
const XmlElement& UsedTemplate(const TemplateNode& node, const std::string& name)
{
    const XmlElement* xml = Resources::Find(kind, name);
    if (!xml)
        node.Fail(fmt::format("there is no template \"{}\"", name));
    // Depth grows with each nested use and also with each nested Repeat round. The failure goes
    // through the element itself, not the node, which leaves the long chain of uses out of the
    // message.
    if (node.scope->depth > maxUseDepth)
        node.xml->Fail(fmt::format("\"{}\" includes itself", name));
    return *xml;
}

} // namespace

void FieldSource::LoadRecord(Fields& record) const
{
    // LoadAttribute passes no element, so a record written as an attribute ends here.
    if (!element)
        throw std::invalid_argument("a record is written as a child element");
    // The fields load at once, linked or not: a component's child elements are themselves queued
    // until the tree is complete, so references in a record can already be followed.
    for (const auto& [name, value] : element->Attributes())
        LoadAttribute(*element, FieldOf(record, *element, element->xml->name, name), value, origin);
    for (const TemplateNode& child : element->Children())
        LoadElement(child, FieldOf(record, child, element->xml->name, child.xml->name), origin);
}

SceneObject& TemplateBuilder::BuildTemplate(const XmlElement& xml, std::string_view name, Ref<SceneObject>& built)
{
    // `built` is set inside the walk, before BuildWhole follows any link. The arguments are empty,
    // so a parameter without a default fails here.
    return BuildWhole([&](SceneObject& holder) { built = &Enter(xml, name, {&xml, &top}, {}, holder, top); });
}

SceneObject& TemplateBuilder::BuildScene(const XmlElement& xml)
{
    if (xml.name != "Scene")
        xml.Fail("expected <Scene>");
    xml.AllowOnly({"name", "index"});
    return BuildWhole([&](SceneObject& holder) {
        SceneObject& wrapper = *SceneObject::Create("Scene", &holder);
        BuildChildren({&xml, &top}, wrapper, wrapper, false);
        // The wrapper is only a holder for the scene's roots, so a component attached to it would
        // have no object of the scene to live on.
        if (!wrapper.components.empty())
            xml.Fail("a component must stand in an <Object>");
    });
}

SceneObject& TemplateBuilder::BuildWhole(const std::function<void(SceneObject&)>& build)
{
    // Following a reference may load other templates, but those come later among the holder's children.
    SceneObject& holder = *TheWorld().templateHolder;
    // The new tree will be the child at this index, whatever gets added behind it while links are
    // followed.
    const int place = holder.ChildCount();
    try {
        build(holder);
        // Loading must not add to this list while it is iterated. Templates loaded on the way keep
        // to this, since LoadTemplate gives each its own builder.
        for (const LinkedField& linked : linkedFields) {
            if (linked.isElement)
                LoadElement(linked.node, linked.field, linked.object);
            else
                LoadAttribute(linked.node, linked.field, linked.value, linked.object);
        }
    } catch (...) {
        // There may be no child yet if the walk failed before making the first object. Templates
        // that were completed meanwhile stand behind this place and stay.
        if (const Ref<SceneObject> unfinished = holder.Child(place))
            unfinished->DestroyNow();
        throw;
    }
    // Unpacking has to wait for the links, because a wrapper can be the root at which argument
    // paths start. Inner wrappers were listed before outer ones, so the parent of each still
    // exists when its turn comes.
    for (const Ref<SceneObject>& wrapper : wrappers)
        Unpack(*wrapper, *wrapper->parent, wrapper->SiblingIndex());
    return *holder.Child(place);
}

std::vector<SceneObject*> TemplateBuilder::Unpack(SceneObject& wrapper, SceneObject& parent, int siblingIndex)
{
    std::vector<SceneObject*> moved;
    // Emptying the wrapper's list first keeps the loop valid while children change parents. A
    // wrapper at index 2 with three children puts them at 2, 3 and 4, in their old order.
    for (std::unique_ptr<SceneObject>& child : std::exchange(wrapper.children, {})) {
        SceneObject& object = *moved.emplace_back(&parent.Adopt(std::move(child)));
        object.SetSiblingIndex(siblingIndex++);
        object.Moved();
    }
    wrapper.DestroyNow();
    return moved;
}

SceneObject& TemplateBuilder::BuildObject(const TemplateNode& node, TemplateValues attributes, SceneObject& parent)
{
    SceneObject& object = *SceneObject::Create("Object", &parent);
    ApplyObjectAttributes(node, attributes, object);
    // Components in here are always attached anew, even when the object already has one of that
    // type; amending is for uses and edits.
    BuildChildren(node, object, object, false);
    return object;
}

SceneObject& TemplateBuilder::BuildUse(const TemplateNode& node, TemplateValues attributes, SceneObject& parent)
{
    const std::string name = Take(attributes, "template").value_or(TemplateValue{}).text;
    const XmlElement& xml = UsedTemplate(node, name);
    // Only the exact text "true" unpacks. The attribute is taken out because it would otherwise
    // travel on as an argument and be refused as an unknown attribute of the object.
    const bool unpack = Take(attributes, "unpack").value_or(TemplateValue{}).text == "true";

    // `user` and `usedAt` must be set before entering, so that a failure inside the template can
    // name the chain of uses.
    TemplateScope& scope = node.scope->AddInner();
    scope.user = node.scope;
    scope.usedAt = node.xml;
    SceneObject& object = Enter(xml, name, node, std::move(attributes), parent, scope);
    // The elements inside the <Use> are read with the user's parameters. New objects go into the
    // template's slot if it has one, while components amend those on the root.
    BuildChildren(node, object, scope.slot ? *scope.slot : object, true);
    if (unpack)
        wrappers.emplace_back(&object);
    return object;
}

SceneObject& TemplateBuilder::Enter(const XmlElement& xml, std::string_view name, const TemplateNode& user,
    TemplateValues arguments, SceneObject& parent, TemplateScope& scope)
{
    const TemplateNode root{&xml, &scope};
    TemplateValues attributes = EnterScope(xml, name, user, std::move(arguments), scope);
    if (xml.name == "Object") {
        scope.root = &BuildObject(root, std::move(attributes), parent);
    } else if (xml.name == "Use") {
        // BuildUse adds its scope to `scope.inner`, so the entry at the old size is the use that
        // this template is made from. Its slot serves when this template sets none of its own.
        const std::size_t base = scope.inner.size();
        scope.root = &BuildUse(root, std::move(attributes), parent);
        scope.slot = scope.slot ? scope.slot : scope.inner[base]->slot;
    } else {
        xml.Fail("a template is an <Object> or a <Use>");
    }
    return *scope.root;
}

void TemplateBuilder::BuildChildren(const TemplateNode& node, SceneObject& object, SceneObject& container, bool amend)
{
    // Components and edits apply to `object`, new objects go under `container`; the two differ
    // only for a use whose template has a slot. Elements are handled in document order, so an Edit
    // finds only what was built before it.
    for (const TemplateNode& child : node.Children()) {
        const std::string& element = child.xml->name;
        if (element == "Object")
            BuildObject(child, child.Attributes(), container);
        else if (element == "Use")
            BuildUse(child, child.Attributes(), container);
        else if (element == "Edit")
            Edit(child, object);
        else if (element == "Slot")
            child.scope->slot = &container;
        else
            BuildComponent(child, object, amend);
    }
}

void TemplateBuilder::Edit(const TemplateNode& node, SceneObject& origin)
{
    TemplateValues attributes = node.Attributes();
    const std::string path = Take(attributes, "path").value_or(TemplateValue{}).text;
    std::vector<SceneObject*> targets;
    // The path is resolved at once, during the walk, since the elements that follow may build on
    // what the edit changes.
    node.Guard("path", [&] { targets = FieldSource{path, nullptr, &origin}.Objects(); });
    for (SceneObject* target : targets) {
        if (!target || target->Root() != origin.Root())
            node.Fail(fmt::format("\"{}\" is not a part of this tree", path));
        ApplyObjectAttributes(node, attributes, *target);
        BuildChildren(node, *target, *target, true);
    }
}

void TemplateBuilder::BuildComponent(const TemplateNode& node, SceneObject& object, bool amend)
{
    const ComponentType* type = nullptr;
    node.Guard("component", [&] { type = &ComponentRegistry::Instance().Get(node.xml->name); });
    // The match is by exact type and takes the first one, so with two components of a type an
    // amendment reaches the earlier.
    const auto existing = std::ranges::find(object.components, type, [](const auto& other) { return &other->Type(); });
    Component& component = amend && existing != object.components.end() ? **existing : object.Attach(*type);

    Fields fields;
    component.Describe(fields);
    TemplateValues attributes = node.Attributes();
    // `enabled` belongs to every component and is not among the described fields, so it has to
    // leave the list before the lookup below.
    if (const auto enabled = Take(attributes, "enabled"))
        node.Guard("enabled", [&] { component.SetEnabled(Parsed<bool>(enabled->text)); });
    for (const auto& [name, value] : attributes) {
        const Fields::Field& field = FieldOf(fields, node, node.xml->name, name);
        if (!field.kind->linked) {
            LoadAttribute(node, field, value, &object);
            continue;
        }
        // What an amendment replaces need not lead anywhere.
        std::erase_if(
            linkedFields, [&](const LinkedField& earlier) { return amend && earlier.field.value == field.value; });
        // The queued copy of the field still points into the component, which therefore has to
        // live until the links are loaded.
        linkedFields.push_back({node, field, value, false, &object});
    }
    // Child elements are queued even when their field is not linked, as a record in them may hold
    // references.
    for (const TemplateNode& child : node.Children())
        linkedFields.push_back({child, FieldOf(fields, child, node.xml->name, child.xml->name), {}, true, &object});
    // At this point the plain attributes are set, but linked fields and child elements are not. An
    // amended component gets this call once more.
    node.Guard(node.xml->name, [&] { component.OnAuthored(); });
}

void TemplateBuilder::ApplyObjectAttributes(
    const TemplateNode& node, const TemplateValues& attributes, SceneObject& object)
{
    for (const auto& [name, value] : attributes) {
        const std::string& text = value.text;
        // Undeclared arguments of a use arrive here too, so a misspelt parameter fails as an
        // unknown attribute, with its name put in front by Guard.
        node.Guard(name, [&] {
            if (name == "name")
                object.SetName(LastSegment(text));
            else if (name == "position")
                object.SetLocalPosition(Parsed<Vec3>(text));
            else if (name == "rotation")
                object.SetLocalRotation(Parsed<Quat>(text));
            else if (name == "scale")
                object.SetLocalScale(Parsed<Vec3>(text));
            else if (name == "tag")
                object.SetTag(text);
            else if (name == "active")
                object.SetActive(Parsed<bool>(text));
            else if (name == "layer")
                PassLayerDown(**withOwnLayer.insert(&object).first, Layers::Parse(text));
            else
                throw std::invalid_argument("is neither a parameter nor an attribute of an object");
        });
    }
}

void TemplateBuilder::PassLayerDown(SceneObject& object, int layer)
{
    // A child follows only while it shares the object's old layer and has not been given its own.
    // Going from layer 0 to 3, a child on 0 changes to 3, and a child on 5 stays, with everything
    // below it.
    for (const auto& child : object.children)
        if (child->layer == object.layer && !withOwnLayer.contains(child.get()))
            PassLayerDown(*child, layer);
    // Set last, because the loop compares the children with the old layer.
    object.layer = layer;
}

namespace {

/// Walks the elements as the builder does, but makes nothing.
class Survey {
public:
    explicit Survey(const Scenes::SurveyVisit& visit) : visit(visit) {}

    void Children(const TemplateNode& node)
    {
        // Component attributes are reported, but not what a component's child elements hold.
        // Objects and edits are only passed through.
        for (const TemplateNode& child : node.Children()) {
            const std::string& element = child.xml->name;
            if (element == "Object" || element == "Edit")
                Children(child);
            else if (element == "Use")
                Use(child, child.Attributes());
            else if (element != "Slot")
                for (const auto& [attribute, value] : child.Attributes())
                    visit(element, attribute, value.text);
        }
    }

private:
    void Use(const TemplateNode& node, TemplateValues attributes)
    {
        const std::string name = Take(attributes, "template").value_or(TemplateValue{}).text;
        const XmlElement& xml = UsedTemplate(node, name);
        Take(attributes, "unpack");
        TemplateScope& scope = node.scope->AddInner();
        scope.user = node.scope;
        scope.usedAt = node.xml;
        // The call is needed for the parameters it puts into the scope; the returned attributes
        // matter only if the root is another use, whose arguments they are.
        TemplateValues rootAttributes = EnterScope(xml, name, node, std::move(attributes), scope);
        if (xml.name == "Use")
            Use({&xml, &scope}, std::move(rootAttributes));
        else
            Children({&xml, &scope});
        Children(node);
    }

    const Scenes::SurveyVisit& visit;
};

} // namespace

void SurveyScene(const XmlElement& xml, const Scenes::SurveyVisit& visit)
{
    if (xml.name != "Scene")
        xml.Fail("expected <Scene>");
    // Owns all scopes of the walk, which nodes and values point to, so it must outlive the survey.
    TemplateScope top;
    Survey(visit).Children({&xml, &top});
}

Ref<SceneObject> LoadTemplate(std::string_view name)
{
    auto& templates = TheWorld().templates;
    // An entry whose tree is gone counts as unknown, and the template is built again.
    if (const auto known = templates.find(name); known != templates.end() && known->second)
        return known->second;
    const XmlElement* xml = Resources::Find(kind, name);
    // The cache entry is made before the build and filled during it, so a template that refers to
    // itself finds the unfinished tree instead of starting over. The reference to the entry must
    // survive other templates being added meanwhile.
    return xml ? &TemplateBuilder().BuildTemplate(*xml, name, templates[std::string(name)]) : nullptr;
}

Ref<SceneObject> BuildFromXml(std::string_view document, Ref<SceneObject> parent)
{
    const XmlElement xml = XmlElement::Parse(document);
    Ref<SceneObject> built;
    // The name is only a fallback for the object's own: a <Use> of "ui/Button" yields "Button", a
    // plain element "Object". The result is not cached.
    TemplateBuilder().BuildTemplate(xml, xml.Get("template", "Object"), built);
    built->SetParent(parent, Keep::LocalPose);
    return built;
}
