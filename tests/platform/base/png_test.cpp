/*
 * Holds the PNG decoder against a second, independent reading of the same files. For each sound
 * file of an outside suite, the reference class walks the chunks, inflates the joined data, undoes
 * the row filters and writes RGBA pixels, which must equal the decoder's byte for byte. Files
 * marked as corrupt must be refused. The decoded pictures are then compared with one another and
 * with a few pixels known by hand, which would catch a mistake that both readers share.
 */
#include "platform/base/codecs.h"
#include "platform/base/png.h"
#include "support/outside_suites.h"

#include <gtest/gtest.h>

#include <array>

namespace {

/// A second reading of a PNG file, plain and slow, to hold the decoder's pixels against. Four bytes a pixel, the top
/// row first; 16-bit samples keep their high byte, smaller ones are spread over 0 to 255.
class ReferencePng {
public:
    explicit ReferencePng(std::string_view file)
    {
        std::string compressed;
        // The signature takes 8 bytes. Each chunk is a length, a type, its data and a checksum, so
        // 12 bytes besides the data; the checksum is not verified here.
        for (size_t at = 8; at + 12 <= file.size();) {
            const uint32_t length = Number(file, at, 4);
            const std::string_view type = file.substr(at + 4, 4), data = file.substr(at + 8, length);
            if (type == "IHDR") {
                width = static_cast<int>(Number(data, 0, 4));
                height = static_cast<int>(Number(data, 4, 4));
                depth = static_cast<uint8_t>(data[8]);
                colour = static_cast<uint8_t>(data[9]);
                interlaced = data[12] != 0;
            } else if (type == "PLTE") {
                palette = data;
            } else if (type == "tRNS") {
                transparency = data;
            } else if (type == "IDAT") {
                // One compressed stream may be split over several of these chunks at any byte, so
                // they are joined first and inflated once.
                compressed += data;
            }
            at += 12 + length;
        }
        // The picture must have its full size before the passes run, because they write pixels by
        // position. Starting with a size_t keeps the product from being computed as int.
        rgba.assign(size_t{4} * width * height, 0);
        ReadPasses(Inflate(compressed));
    }

    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

private:
    // Reads a number with its highest byte first, as PNG stores them: 0x01 0x2C gives 300. Without
    // the cast a byte of 0x80 or more could count as negative and spoil the higher bits.
    static uint32_t Number(std::string_view bytes, size_t at, int count)
    {
        uint32_t value = 0;
        for (int i = 0; i < count; ++i)
            value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
        return value;
    }

    // Samples per pixel, by colour type: grey 1, RGB 3, palette index 1, grey with alpha 2, RGBA
    // 4. Types 1 and 5 do not exist in PNG.
    int Channels() const { return std::array{1, 0, 3, 1, 2, 0, 4}[colour]; }

    void ReadPasses(const std::string& raw)
    {
        // Where a pass starts in the picture and how far apart its pixels lie.
        struct Pass {
            int x, y, dx, dy;
        };
        // The seven passes of Adam7, in the order they are stored. A plain file is treated as one
        // pass that covers each pixel.
        const std::vector<Pass> passes = interlaced ? std::vector<Pass>{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8},
                                                          {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}
                                                    : std::vector<Pass>{{0, 0, 1, 1}};
        // Filters look back by one whole pixel, counted in bytes and at least one: 6 for 16-bit
        // RGB, but 1 for 2-bit grey, where a byte holds four pixels.
        const int bitsPerPixel = Channels() * depth, stride = std::max(bitsPerPixel / 8, 1);
        size_t at = 0;
        for (const Pass& pass : passes) {
            // Rounds up, so a last partial step still counts: for a start of 4 and a step of 8, a
            // width of 5 gives (5 - 4 + 7) / 8 = 1 column and a width of 3 gives none.
            const int columns = (width - pass.x + pass.dx - 1) / pass.dx,
                      rows = (height - pass.y + pass.dy - 1) / pass.dy;
            // An empty pass takes no bytes in the data, not even filter bytes, so the position
            // must not move.
            if (columns <= 0 || rows <= 0)
                continue;
            // Each row is padded to a whole byte: 5 pixels of 1 bit take 1 byte, 9 take 2.
            const size_t rowBytes = (static_cast<size_t>(columns) * bitsPerPixel + 7) / 8;
            // The row above the first one counts as zeros, and this starts anew in each pass,
            // since filters do not reach from one pass into another.
            std::vector<uint8_t> above(rowBytes, 0), row(rowBytes);
            // One filter byte stands before each row, hence the extra 1. Data that ends early
            // makes the checked access throw.
            for (int r = 0; r < rows; ++r, at += 1 + rowBytes) {
                Unfilter(static_cast<uint8_t>(raw.at(at)), raw.substr(at + 1, rowBytes), above, row, stride);
                for (int c = 0; c < columns; ++c)
                    Put(pass.x + c * pass.dx, pass.y + r * pass.dy, row, c);
                // The next row's filter needs these bytes as they are after unfiltering, not as
                // stored.
                above = row;
            }
        }
    }

    static void Unfilter(
        uint8_t filter, std::string_view line, const std::vector<uint8_t>& above, std::vector<uint8_t>& row, int stride)
    {
        // Goes from left to right because the byte one pixel back must already be restored when it
        // is read.
        for (size_t i = 0; i < row.size(); ++i) {
            const int a = i >= size_t(stride) ? row[i - stride] : 0, b = above[i];
            const int c = i >= size_t(stride) ? above[i - stride] : 0;
            // The Paeth predictor picks whichever of left, above and upper left is nearest to a +
            // b - c. With a 10, b 20 and c 12 the estimate is 18, the distances are 8, 2 and 6,
            // and b is taken.
            const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
            // The filter number, 0 to 4, picks the prediction, and any other number throws. On a
            // tie the left byte goes before the one above, and that before the upper left; another
            // order would decode differently.
            const int predicted = std::array{0, a, b, (a + b) / 2,
                pa <= pb && pa <= pc ? a
                    : pb <= pc       ? b
                                     : c}
                                      .at(filter);
            // The sum wraps at 256, as the format requires: 200 + 100 gives 44.
            row[i] = static_cast<uint8_t>(static_cast<uint8_t>(line[i]) + predicted);
        }
    }

    /// Sample `index` of a row, whole: 0 to 2^depth - 1.
    uint32_t Sample(const std::vector<uint8_t>& row, size_t index) const
    {
        if (depth == 16)
            return uint32_t{row[index * 2]} << 8 | row[index * 2 + 1];
        // The leftmost sample sits in the highest bits. At depth 2, sample 5 starts at bit 10, so
        // it is byte 1 shifted right by 8 - 2 - 2 = 4 and masked with 3.
        const size_t bit = index * depth;
        return (row[bit / 8] >> (8 - depth - bit % 8)) & ((1u << depth) - 1);
    }

    uint8_t Spread(uint32_t sample) const
    {
        // Scales so that the largest sample becomes 255: at depth 2, a 2 gives 2 * 255 / 3 = 170.
        // At depth 8 the value stays as it is.
        return static_cast<uint8_t>(depth == 16 ? sample >> 8 : sample * 255 / ((1u << depth) - 1));
    }

    void Put(int x, int y, const std::vector<uint8_t>& row, int column)
    {
        uint8_t* pixel = &rgba[(size_t{4} * y * width) + size_t{4} * x];
        const int channels = Channels();
        std::array<uint32_t, 4> samples{};
        for (int i = 0; i < channels; ++i)
            samples[i] = Sample(row, static_cast<size_t>(column) * channels + i);
        // A palette sample is an index and must not be spread. An index past the palette's end
        // throws.
        if (colour == 3) {
            for (int i = 0; i < 3; ++i)
                pixel[i] = static_cast<uint8_t>(palette.at(samples[0] * 3 + i));
            // The transparency list may be shorter than the palette; the colours it does not reach
            // are opaque.
            pixel[3] = samples[0] < transparency.size() ? static_cast<uint8_t>(transparency[samples[0]]) : 255;
            return;
        }
        const bool grey = colour == 0 || colour == 4, alpha = colour == 4 || colour == 6;
        for (int i = 0; i < 3; ++i)
            pixel[i] = Spread(samples[grey ? 0 : i]);
        pixel[3] = alpha ? Spread(samples[grey ? 1 : 3]) : 255;
        const int keyed = grey ? 1 : 3;
        // Without a palette, the transparency chunk names one colour, two bytes for each channel.
        // It is compared with the whole samples, because 16-bit colours that differ only in the
        // low byte look equal once spread.
        if (!alpha && transparency.size() == size_t{2} * keyed) {
            bool matches = true;
            for (int i = 0; i < keyed; ++i)
                matches = matches && Number(transparency, size_t{2} * i, 2) == samples[i];
            pixel[3] = matches ? 0 : 255;
        }
    }

    uint8_t depth = 8, colour = 0;
    bool interlaced = false;
    // These are views into the file's bytes, so they are good only while the caller keeps those
    // bytes.
    std::string_view palette, transparency;
};

std::array<uint8_t, 4> PixelAt(const PngImage& image, int x, int y)
{
    const auto* pixel = &image.rgba.at(size_t{4} * (y * image.width + x));
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

TEST(Png, RefusesEveryCorruptFileOfTheSuiteAndReadsTheRestAsTheyAreDrawn)
{
    const auto suite = ReadOutsideSuite("png-suite", ".png");
    if (!suite)
        GTEST_SKIP() << "the PNG suite is not beside this project";
    std::map<std::string, PngImage> decoded;
    int corrupt = 0;
    for (const auto& [name, bytes] : *suite) {
        const std::optional<PngImage> image = DecodePng(bytes);
        // The suite marks its corrupt files with a leading x; nothing more is asked of them than
        // to be refused.
        if (name.starts_with('x')) {
            EXPECT_FALSE(image) << name;
            ++corrupt;
            continue;
        }
        ASSERT_TRUE(image) << name;
        const ReferencePng reference(bytes);
        EXPECT_EQ(image->width, reference.width) << name;
        EXPECT_EQ(image->height, reference.height) << name;
        EXPECT_TRUE(image->rgba == reference.rgba) << name;
        // The name is kept without its ".png", which is how the comparisons below look pictures
        // up.
        decoded[name.substr(0, name.size() - 4)] = *image;
    }
    EXPECT_EQ(corrupt, 14);
    EXPECT_EQ(decoded.size(), 161u);

    // An interlaced file and its twin hold one picture.
    int twins = 0;
    for (const auto& [name, image] : decoded) {
        std::string twin = name;
        // The fourth letter tells interlaced from plain, so "basi0g01" has the twin "basn0g01".
        // Not each file has one, hence the check before comparing.
        twin[3] = 'n';
        if (name[3] == 'i' && decoded.contains(twin)) {
            EXPECT_TRUE(image.rgba == decoded[twin].rgba) << name;
            ++twins;
        }
    }
    EXPECT_EQ(twins, 33);

    // Chunks that only describe the picture, how its data is split or compressed, its bit depth and its colour type
    // change no pixel.
    const std::vector<std::vector<std::string>> samePicture = {
        {"basn0g08", "ps1n0g08", "ps2n0g08"},
        {"basn0g16", "oi1n0g16", "oi2n0g16", "oi4n0g16", "oi9n0g16"},
        {"basn2c16", "oi1n2c16", "oi2n2c16", "oi4n2c16", "oi9n2c16", "pp0n2c16", "ps1n2c16", "ps2n2c16"},
        {"basn3p04", "ch1n3p04"},
        {"basn3p08", "ch2n3p08"},
        {"basi4a08", "bgai4a08", "bgbn4a08"},
        {"basi4a16", "bgai4a16", "bggn4a16"},
        {"basn6a08", "bgan6a08", "bgwn6a08"},
        {"basn6a16", "bgan6a16", "bgyn6a16"},
        {"cm0n0g04", "cm7n0g04", "cm9n0g04", "ct0n0g04", "ct1n0g04", "ctzn0g04"},
        {"z00n2c08", "z03n2c08", "z06n2c08", "z09n2c08"},
        {"cs5n2c08", "cs5n3p08"},
        {"cs8n2c08", "cs8n3p08", "cs3n2c16"},
        {"tbbn2c16", "tbgn2c16", "tbrn2c08"},
        {"tbbn3p08", "tbgn3p08", "tbwn3p08", "tbyn3p08", "tp1n3p08"},
    };
    for (const std::vector<std::string>& group : samePicture)
        for (const std::string& name : group)
            EXPECT_TRUE(decoded.at(name).rgba == decoded.at(group.front()).rgba) << name;

    // A few pixels read off the files by hand: one blue pixel from the palette; diagonal bands of grey in steps of 85;
    // white above the diagonal and black below; a transparent background around an opaque cube.
    EXPECT_EQ(PixelAt(decoded.at("s01n3p01"), 0, 0), (std::array<uint8_t, 4>{0, 0, 255, 255}));
    const PngImage& bands = decoded.at("basn0g02");
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // The bands are 4 pixels wide and repeat after four steps: at x 4 and y 8 the step is
            // (1 + 2) % 4 = 3, so the grey is 255.
            const auto grey = static_cast<uint8_t>(85 * ((x / 4 + y / 4) % 4));
            ASSERT_EQ(PixelAt(bands, x, y), (std::array<uint8_t, 4>{grey, grey, grey, 255})) << x << ' ' << y;
        }
    EXPECT_EQ(PixelAt(decoded.at("basn0g01"), 0, 0), (std::array<uint8_t, 4>{255, 255, 255, 255}));
    EXPECT_EQ(PixelAt(decoded.at("basn0g01"), 31, 31), (std::array<uint8_t, 4>{0, 0, 0, 255}));
    EXPECT_EQ(PixelAt(decoded.at("tbbn3p08"), 0, 0)[3], 0);
    EXPECT_EQ(PixelAt(decoded.at("tbbn3p08"), 16, 16)[3], 255);
}

} // namespace
