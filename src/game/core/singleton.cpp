/*
 * Does the part of the singleton base that needs no template type. CreateInstance passes the
 * components it found to KeepFirst, or takes a new object from MakeObject and registers the
 * component on it.
 */
#include "game/core/singleton.h"

#include "platform/base/text.h"

namespace DesignPatterns {

void SingletonSlot::KeepFirst(const std::vector<Ref<Component>>& found)
{
    if (found.size() > 1) {
        Log::Warning("There is more than one instance of Singleton of type \"{}\". Keeping the first one. "
                     "Destroying the others.",
            found[0]->TypeName());
    }
    for (std::size_t i = 1; i < found.size(); ++i)
        found[i]->Object().Destroy();
    // Needs at least one element, which CreateInstance checks. Registering before the activation
    // lets code that the activation runs see this component as the instance.
    Register(found[0]);
    found[0]->Object().SetActive(true);
}

Ref<SceneObject> SingletonSlot::MakeObject(const std::type_info& type, std::string_view templateName)
{
    const std::string typeName = Replace(ComponentType::NameOf(type), "::", ".");
    if (templateName.empty())
        return SceneObject::Create(typeName);

    const Ref<SceneObject> original = LoadTemplate(templateName);
    if (!original)
        throw std::runtime_error(fmt::format("no template \"{}\" for the singleton {}", templateName, typeName));
    const Ref<SceneObject> copy = Instantiate(original);
    copy->SetName(std::string(templateName));
    return copy;
}

void SingletonSlot::Register(Ref<Component> component)
{
    instance = component;
    instantiated = true;
    destroyed = false;
}

} // namespace DesignPatterns
