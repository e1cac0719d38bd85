/*
 * Keeps the living sources in a function-local static, so the list exists before the first source
 * registers.
 */
#include "platform/render/flat.h"

namespace {

std::vector<FlatSource*>& Sources()
{
    static std::vector<FlatSource*> sources;
    return sources;
}

} // namespace

FlatSource::FlatSource() { Sources().push_back(this); }

FlatSource::~FlatSource() { std::erase(Sources(), this); }

std::span<FlatSource* const> FlatSource::All() { return Sources(); }
