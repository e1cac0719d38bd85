/*
 * Makes materials from two sources, XML elements and short texts, and keeps each result in a cache
 * so that equal names share one object. `Material::Find` reads the elements; `ParseValue` tries it
 * first and spells the text out only when it finds nothing. Since the results are shared, a change
 * to one shows wherever it is used, unless the user takes a `Copy` first. Pictures are looked up
 * among the painted effect shapes before they are loaded by name.
 */
#include "platform/render/material.h"

#include "platform/base/resources.h"
#include "platform/render/content/picture.h"
#include "platform/render/texture.h"

#include <algorithm>
#include <map>

namespace {

// `std::less<>` lets a `string_view` be looked up without making a string of it.
template <class T>
using Cache = std::map<std::string, std::shared_ptr<T>, std::less<>>;

[[noreturn]] void FailValue(std::string_view name)
{
    throw std::invalid_argument("a material has no value \"" + std::string(name) + "\" of that kind");
}

// `M` is deduced as const or not, so one function serves both `SetFloat` and `GetFloat` and
// returns a reference of the fitting kind.
template <class M>
auto& FloatOf(M& material, std::string_view name)
{
    if (name == "_VfxValue")
        return material.vfxValue;
    if (name == "_AtmosphereThickness")
        return material.sky.atmosphereThickness;
    FailValue(name);
}

/// White, with the alpha that `cover` gives each point of -1..1.
std::shared_ptr<Texture> Paint(float (*cover)(Vec2))
{
    constexpr int side = 64;
    auto picture = std::make_shared<Texture>(side, side);
    // Pixel 0 maps to -1 and pixel 63 to 63 / 31.5 - 1 = 1, so the outermost pixels lie exactly on
    // the border of the shape.
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x)
            picture->SetPixel(x, y, Colors::white.WithAlpha(cover(Vec2(x, y) / ((side - 1) / 2.f) - 1.f)));
    }
    picture->filter = Texture::Filter::Linear;
    return picture;
}

// 1 at distance 0, a half at 0.5, and 0 from 1 on, with a level slope at both ends so that no edge
// shows.
float Falloff(float distance)
{
    const float t = Clamp01(1 - std::abs(distance));
    return t * t * (3 - 2 * t);
}

/// The soft shapes that effects are made of; null for any other name.
std::shared_ptr<Texture> EffectPicture(std::string_view name)
{
    // Painted once, at the first call. The ring is strongest at radius 0.8 and gone at 0.6 and 1,
    // as the factor 5 narrows the falloff to 0.2 on either side. The beam depends on y alone, so
    // it is even along x.
    static const Cache<Texture> pictures{
        {"dot", Paint([](Vec2 p) { return Falloff(Length(p)); })},
        {"ring", Paint([](Vec2 p) { return Falloff((Length(p) - 0.8f) * 5); })},
        {"star", Paint([](Vec2 p) { return 3 * (1.05f - std::sqrt(std::abs(p.x)) - std::sqrt(std::abs(p.y))); })},
        {"beam", Paint([](Vec2 p) { return Falloff(p.y); })},
    };
    const auto found = pictures.find(name);
    return found == pictures.end() ? nullptr : found->second;
}

// Each value falls back on the one that `SkyStyle` starts with.
SkyStyle ReadSky(const XmlElement& element)
{
    SkyStyle sky;
    sky.zenith = element.Get("zenith", sky.zenith);
    sky.horizon = element.Get("horizon", sky.horizon);
    sky.cloud = element.Get("cloud", sky.cloud);
    sky.cloudCover = element.Get("cloudCover", sky.cloudCover);
    sky.stars = element.Get("stars", sky.stars);
    sky.sunSize = element.Get("sunSize", sky.sunSize);
    sky.atmosphereThickness = element.Get("atmosphereThickness", sky.atmosphereThickness);
    return sky;
}

Material Read(const XmlElement& element)
{
    // Holds every name read below and in `ReadSky`: a new attribute must be added here as well.
    // The tint has none, so a material read from XML starts without one.
    element.AllowOnly(
        {"name", "shader", "texture", "textureOffset", "textureScale", "scroll", "color", "emission", "vfxValue", "lit",
            "twoSided", "fog", "zenith", "horizon", "cloud", "cloudCover", "stars", "sunSize", "atmosphereThickness"});
    Material material(element.Get("shader", Shader::Diffuse), element.Get("texture", std::shared_ptr<Texture>()));
    material.textureOffset = element.Get("textureOffset", material.textureOffset);
    material.textureScale = element.Get("textureScale", material.textureScale);
    material.scroll = element.Get("scroll", material.scroll);
    material.color = element.Get("color", material.color);
    material.emission = element.Get("emission", material.emission);
    material.vfxValue = element.Get("vfxValue", material.vfxValue);
    material.lit = element.Get("lit", material.lit);
    material.twoSided = element.Get("twoSided", material.twoSided);
    material.fog = element.Get("fog", material.fog);
    material.sky = ReadSky(element);
    return material;
}

Material Spell(std::string_view text)
{
    // The first word must be the shader; an empty text fails as an unknown one does.
    const std::vector<std::string_view> words = ParseList(text, ' ');
    const std::optional<Shader> shader = words.empty() ? std::nullopt : EnumFromName<Shader>(words[0], true);
    if (!shader)
        throw std::invalid_argument("there is no material \"" + std::string(text) + "\"");
    Material material(*shader);
    // A word that is neither a colour nor a flag is taken for a picture, and of several the last
    // one wins. Empty words, as from a double space, are passed over.
    for (const std::string_view word : std::span(words).subspan(1)) {
        if (word.starts_with('#'))
            ParseValue(word, material.color);
        else if (word == "unlit")
            material.lit = false;
        else if (word == "twoSided")
            material.twoSided = true;
        else if (word == "noFog")
            material.fog = false;
        else if (!word.empty())
            ParseValue(word, material.texture);
    }
    return material;
}

std::shared_ptr<Material> Named(std::string_view name, Material material)
{
    // Keeps what follows the last slash: "props/crate" becomes "crate". Without a slash, `rfind`
    // gives `npos`, which wraps to 0 when 1 is added, and the whole name stays.
    material.name = name.substr(name.rfind('/') + 1);
    return material.Copy();
}

} // namespace

Material::Material(Shader shader, std::shared_ptr<Texture> texture) : shader(shader), texture(std::move(texture)) {}

std::shared_ptr<Material> Material::Find(std::string_view name)
{
    static Cache<Material> loaded;
    if (const auto found = loaded.find(name); found != loaded.end())
        return found->second;
    // A name that is not found is not remembered, so it is searched for again at the next call.
    const XmlElement* element = Resources::Find("materials", name);
    return element ? loaded.emplace(name, Named(name, Read(*element))).first->second : nullptr;
}

std::shared_ptr<Material> Material::Load(std::string_view name)
{
    if (auto material = Find(name))
        return material;
    throw std::invalid_argument("there is no material \"" + std::string(name) + "\"");
}

std::shared_ptr<Material> Material::Copy() const { return std::make_shared<Material>(*this); }

void Material::SetFloat(std::string_view valueName, float value) { FloatOf(*this, valueName) = value; }

float Material::GetFloat(std::string_view valueName) const { return FloatOf(*this, valueName); }

void Material::SetColor(std::string_view valueName, const Color& value)
{
    if (valueName == "_Color")
        color = value;
    else if (valueName == "_TintColor")
        tint = value;
    else
        FailValue(valueName);
}

Color Material::GetColor(std::string_view valueName) const
{
    if (valueName == "_Color")
        return color;
    // Stands for a tint that changes nothing; reading it leaves `tint` unset.
    if (valueName == "_TintColor")
        return tint.value_or(Colors::gray.WithAlpha(0.5f));
    FailValue(valueName);
}

void Material::SetTextureOffset(std::string_view textureName, const Vec2& offset)
{
    if (textureName != "_MainTex")
        FailValue(textureName);
    textureOffset = offset;
}

void ParseValue(std::string_view text, std::shared_ptr<Material>& material)
{
    static Cache<Material> spelt;
    // A material in the resources goes before a spelling of the same text. If the text cannot be
    // spelt, the exception leaves `material` null and the cache as it was.
    material = Material::Find(text);
    if (material)
        return;
    const auto found = spelt.find(text);
    // The whole text is the key: the same words in another order make a second material.
    material = found != spelt.end() ? found->second : spelt.emplace(text, Named(text, Spell(text))).first->second;
}

void ParseValue(std::string_view name, std::shared_ptr<Texture>& texture)
{
    // An effect shape hides a picture of the same name.
    texture = EffectPicture(name);
    if (!texture)
        texture = LoadPicture(name);
}
