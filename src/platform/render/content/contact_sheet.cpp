/*
 * Draws a list of things named by words into one picture, a grid of equal cells with a caption for
 * each. ReadSubjects takes each word apart, Views turns every subject into one canvas per
 * viewpoint, and the constructor centres these in their cells. Pictures are painted directly, a
 * scene is photographed with a temporary camera, and the rest is first made into pieces. Drawing
 * starts only after all words are read, so a size applies to every cell wherever it stands in the
 * list.
 */
#include "platform/render/content/contact_sheet.h"

#include "platform/base/resources.h"
#include "platform/render/camera.h"
#include "platform/render/content/box_model.h"
#include "platform/render/content/map_builder.h"
#include "platform/render/content/picture_painter.h"
#include "platform/render/content/portraits.h"

#include <algorithm>

namespace {

constexpr int gap = 4;
constexpr int sheetWidth = 1640;

/// "kind:name@numbers@numbers", taken apart.
struct Subject {
    std::string kind, name;
    // One list per view: empty for the default angle, two numbers for yaw and pitch, six for an
    // eye and its target.
    std::vector<std::vector<float>> viewpoints;
};

std::vector<float> CommaNumbers(std::string text)
{
    std::ranges::replace(text, ',', ' ');
    return ParseNumbers(text);
}

/// A name that ends in "*" stands for all that start alike.
std::vector<Subject> ReadSubjects(const std::string& word)
{
    const std::vector<std::string> pieces = Pieces(word, "@");
    const std::string head = pieces.empty() ? "" : pieces.front();
    // "model:chair@30,10@210,10" gives the kind model, the name chair and two viewpoints. Without
    // a colon, as in "scene@...", the whole head is the kind.
    const std::size_t colon = head.find(':');
    Subject subject{head.substr(0, colon), colon == std::string::npos ? "" : head.substr(colon + 1)};
    for (std::size_t i = 1; i < pieces.size(); ++i)
        subject.viewpoints.push_back(CommaNumbers(pieces[i]));
    // Views draws once per viewpoint, so an empty one stands for the default view.
    if (subject.viewpoints.empty())
        subject.viewpoints.emplace_back();
    if (!subject.name.ends_with('*'))
        return {subject};

    // Looks in the kind's plural: "model:ch*" asks for the names in "models" that start with "ch".
    // Each match gets the same viewpoints.
    std::vector<Subject> subjects;
    for (const std::string& name :
        Resources::Names(subject.kind + "s", subject.name.substr(0, subject.name.size() - 1)))
        if (name.find('*') == std::string::npos)
            subjects.push_back({subject.kind, name, subject.viewpoints});
    return subjects;
}

StillCamera EyeAt(const std::vector<float>& numbers)
{
    // A scene has no default view, so one without a viewpoint arrives with an empty list and ends
    // here too.
    if (numbers.size() != 6)
        throw std::invalid_argument("a viewpoint is @YAW,PITCH or @X,Y,Z,TARGETX,TARGETY,TARGETZ");
    const Vec3 from(numbers[0], numbers[1], numbers[2]), to(numbers[3], numbers[4], numbers[5]);
    return {from, Quat::Look(to - from), 65};
}

Canvas Fitted(const Canvas& picture, glm::ivec2 size)
{
    float zoom = std::min(static_cast<float>(size.x) / picture.width, static_cast<float>(size.y) / picture.height);
    // Enlarges by whole steps only, so that all pixels stay the same size: 16 pixels in a cell of
    // 264 could grow 16.5 times and grow 16 times, to 256. Shrinking may use any fraction.
    zoom = zoom > 1 ? std::floor(zoom) : zoom;
    const glm::ivec2 shown = glm::max(Vec2(picture.width, picture.height) * zoom, 1.f);
    return picture.Stretched(shown.x, shown.y);
}

/// The running scene, through the real renderer.
Canvas Photograph(const StillCamera& eye, glm::ivec2 size)
{
    const Ref<Camera> camera = SceneObject::Create("Viewpoint")->Add<Camera>();
    camera->Object().SetPosition(eye.position);
    camera->Object().SetRotation(eye.rotation);
    camera->fieldOfView = eye.fieldOfView;
    camera->farClip = 1000;
    // A negative result from Find means there is no such layer to leave out.
    camera->layers = Layers::Find("UI") < 0 ? LayerMask::All() : ~LayerMask::Of("UI");
    const Canvas photograph(*camera->TakePicture(size.x, size.y));
    // The camera belongs to the running scene, so it goes as soon as the picture is copied.
    camera->Object().DestroyNow();
    return photograph;
}

std::vector<StillPiece> PiecesOf(const Subject& subject)
{
    if (subject.kind == "template")
        return TemplatePieces(subject.name);
    if (subject.kind == "map")
        return MapPieces(BuildBlockGrid(mapRecipes.Get(subject.name)));
    if (subject.kind == "stamp")
        return MapPieces(BuildStampGrid(stampRecipes.Get(subject.name)));
    if (subject.kind != "model" && subject.kind != "skin")
        throw std::invalid_argument(
            "expected picture:, skin:, model:, template:, stamp:, map: or scene@, not " + subject.kind);
    // A skin is shown on the character model, in place of the skin that the model names.
    const BoxModel model = BuildBoxModel(modelRecipes.Get(subject.kind == "skin" ? "character" : subject.name));
    const std::string skin = subject.kind == "skin" ? subject.name : model.skin;
    return ModelPieces(model, skin.empty() ? Canvas() : PaintPicture(pictureRecipes.Get(skin)));
}

std::vector<Canvas> Views(const Subject& subject, glm::ivec2 size)
{
    if (subject.kind == "picture")
        return {Fitted(PaintPicture(pictureRecipes.Get(subject.name)), size)};
    // Built once and shared by all viewpoints of the subject.
    const std::vector<StillPiece> pieces = subject.kind == "scene" ? std::vector<StillPiece>() : PiecesOf(subject);
    std::vector<Canvas> views;
    for (const std::vector<float>& numbers : subject.viewpoints) {
        // Viewpoints are written yaw first, but the angles take pitch as x: "@30,10" becomes (10,
        // 30, 0).
        const Vec3 angles = numbers.size() == 2 ? Vec3(numbers[1], numbers[0], 0)
            : subject.kind == "map"             ? Vec3(45, 30, 0)
                                                : Vec3(18, 212, 0);
        if (subject.kind == "scene")
            views.push_back(Photograph(EyeAt(numbers), size));
        else if (!numbers.empty() && numbers.size() != 2)
            views.push_back(DrawLandscape(pieces, EyeAt(numbers), size));
        else if (subject.kind == "map")
            views.push_back(DrawLandscape(pieces, FitCamera(pieces, Quat::Euler(angles), size, 0), size));
        else
            views.push_back(DrawPortrait(pieces, angles, size, 6, 0));
    }
    return views;
}

} // namespace

ContactSheet::ContactSheet(std::span<const std::string> words)
{
    const bool landscapes = std::ranges::any_of(
        words, [](const std::string& word) { return word.starts_with("map:") || word.starts_with("scene"); });
    glm::ivec2 size = landscapes ? glm::ivec2(800, 450) : glm::ivec2(264, 264);
    std::vector<Subject> subjects;
    for (const std::string& word : words) {
        if (word.starts_with("size=")) {
            const std::vector<float> sides = CommaNumbers(word.substr(5));
            if (sides.empty())
                throw std::invalid_argument("expected size=WIDTH,HEIGHT");
            // A single number is both front and back, so "size=300" makes square cells. The upper
            // limit also keeps the column count below from reaching 0: 1640 / 1604 is still 1.
            size = glm::clamp(Vec2(sides.front(), sides.back()), 16.f, 1600.f);
        } else {
            std::ranges::move(ReadSubjects(word), std::back_inserter(subjects));
        }
    }

    std::vector<Canvas> cells;
    for (const Subject& subject : subjects) {
        std::ranges::move(Views(subject, size), std::back_inserter(cells));
        // Fills only the entries for the cells just added, so all views of a subject carry its
        // name.
        captions.resize(cells.size(), subject.name);
    }
    if (cells.empty())
        throw std::invalid_argument("there is nothing to show");

    const int count = static_cast<int>(cells.size());
    const glm::ivec2 pitch = size + gap;
    columns = std::min(count, sheetWidth / pitch.x);
    // Rounds the rows up and drops the gap after the last row and column: 7 cells of 264 in 6
    // columns need 2 rows, a sheet of 1604 by 532.
    Canvas sheet(columns * pitch.x - gap, (count + columns - 1) / columns * pitch.y - gap);
    std::ranges::fill(sheet.pixels, Pixel{98, 116, 148});
    for (int i = 0; i < count; ++i)
        sheet.Draw(cells[i], i % columns * pitch.x + (size.x - cells[i].width) / 2,
            i / columns * pitch.y + (size.y - cells[i].height) / 2);
    picture = sheet.ToTexture();
}
