#pragma once

#include "platform/base/xml.h"

#include <functional>
#include <map>
#include <memory>

class SceneObject;
struct TemplateScope;

/// An attribute after its parameters were replaced.
struct TemplateValue {
    std::string text;
    /// For an argument, the use that it was given to: paths in it start at that use's root.
    const TemplateScope* givenTo = nullptr;
};

using TemplateValues = std::vector<std::pair<std::string, TemplateValue>>;

/// One use of a template, or one round of a `Repeat` in it.
struct TemplateScope {
    std::map<std::string, TemplateValue, std::less<>> parameters;
    TemplateScope* enclosing = nullptr; ///< For a round: whose parameters it also sees.
    const TemplateScope* user = nullptr; ///< For a use: the scope that it stands in.
    const XmlElement* usedAt = nullptr;
    SceneObject* root = nullptr;
    SceneObject* slot = nullptr;
    int depth = 0;
    std::vector<std::unique_ptr<TemplateScope>> inner;

    TemplateScope& AddInner();
    TemplateValue Substitute(std::string_view text) const;
    const TemplateValue& Parameter(std::string_view name) const;
};

/// An element with the parameters that it sees.
struct TemplateNode {
    const XmlElement* xml;
    TemplateScope* scope;

    /// Without `if`, `unless`, and those that an empty parameter left empty.
    TemplateValues Attributes() const;
    /// Without those that `if` and `unless` drop, and with each `Repeat` unrolled.
    std::vector<TemplateNode> Children() const;

    /// Names file and line, and the chain of uses that led there.
    [[noreturn]] void Fail(std::string_view why) const;
    /// Runs a step of reading this element, and turns whatever it throws into a failure here.
    void Guard(std::string_view what, const std::function<void()>& step) const;

private:
    bool IsKept() const;
    void Unroll(std::vector<TemplateNode>& rounds) const;
};

/// Removes the named value from the list and returns it.
std::optional<TemplateValue> Take(TemplateValues& values, std::string_view name);
