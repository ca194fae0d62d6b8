// Labels: Slovak text wrapped at the rectangle's width without breaking letters apart, shrunk to the largest
// size that fits, aligned in the box, and drawn from cached line textures.
#include "engine/ui/Label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/AssetCache.h"
#include "engine/render/Font.h"
#include "tests/engine/ui/UiScreen.h"

using namespace engine;
using namespace engine::testing;

namespace {

const std::string kPangram = "Príliš žltučký kôň úpel ďábelské ódy";
const std::string kDiacritics = "áäčďéíĺľňóôŕšťúýžÁÄČĎÉÍĹĽŇÓÔŔŠŤÚÝŽ";

class LabelTest : public UiScreen {
protected:
    Label& MakeLabel(Vec2 size, const std::string& text, float fontSize = 60) {
        GameObject& o = Add("Label");
        PlaceCentred(o, {0, 0}, size);
        Label& l = o.AddComponent<Label>();
        l.SetText(text);
        l.fontSize = fontSize;
        return l;
    }
};

TEST_F(LabelTest, BothFacesHaveEverySlovakLetter) {
    for (FontStyle style : {FontStyle::Regular, FontStyle::Bold}) {
        const FontMetrics& fm = Fonts::Metrics(style);
        ASSERT_TRUE(fm.Loaded()) << Fonts::Path(style);
        size_t i = 0;
        while (i < kDiacritics.size()) {
            uint32_t cp = NextCodepoint(kDiacritics, i);
            EXPECT_TRUE(fm.HasGlyph(cp)) << "U+" << std::hex << cp;
            EXPECT_GT(fm.Advance(cp, 100), 20) << "U+" << std::hex << cp;
        }
    }
}

TEST_F(LabelTest, WrapsSlovakTextAtWordsWithinTheWidth) {
    const FontMetrics& fm = Fonts::Metrics(FontStyle::Regular);
    const float full = fm.Measure(kPangram, 60);
    Label& l = MakeLabel({full * 0.45f, 600}, kPangram);
    const TextLayout& L = l.Layout();
    ASSERT_GE(L.lines.size(), 3u);
    std::string joined;
    for (auto& line : L.lines) {
        EXPECT_LE(line.width, full * 0.45f + 0.5f) << line.text;
        EXPECT_EQ(line.text.front() == ' ' || line.text.back() == ' ', false) << "no spaces at the edges";
        EXPECT_NEAR(line.width, fm.Measure(line.text, 60), 0.01f);
        joined += (joined.empty() ? "" : " ") + line.text;
    }
    EXPECT_EQ(joined, kPangram) << "nothing lost, words kept whole";
    EXPECT_FLOAT_EQ(L.fontSize, 60);

    l.wrap = false;
    EXPECT_EQ(l.Layout().lines.size(), 1u);
    EXPECT_FALSE(l.Layout().fits);
}

TEST_F(LabelTest, WordLongerThanTheLineBreaksBetweenLettersNotInsideThem) {
    const std::string word = "ďďďďďďďďžžžžžžžžčččččččč";  // two bytes a letter
    Label& l = MakeLabel({Fonts::Metrics(FontStyle::Regular).Measure("ďďďďď", 60) + 1, 800}, word);
    const TextLayout& L = l.Layout();
    ASSERT_GE(L.lines.size(), 4u);
    size_t letters = 0;
    std::string joined;
    for (auto& line : L.lines) {
        size_t i = 0;
        while (i < line.text.size()) EXPECT_NE(NextCodepoint(line.text, i), 0xFFFDu) << "a letter cut in half";
        letters += CodepointCount(line.text);
        joined += line.text;
    }
    EXPECT_EQ(letters, 24u);
    EXPECT_EQ(joined, word);
}

TEST_F(LabelTest, ShrinkToFitPicksTheLargestWholeSizeThatFits) {
    const std::string text = "Vyhodnotenie kola: výborne!";
    Label& l = MakeLabel({500, 120}, text);
    l.shrinkToFit = true;
    l.minSize = 12;
    l.maxSize = 90;
    const TextLayout& L = l.Layout();
    ASSERT_TRUE(L.fits);
    EXPECT_LT(L.fontSize, 90);
    EXPECT_EQ(L.fontSize, float(int(L.fontSize)));
    EXPECT_LE(L.height, 120.5f);
    // One size up would not fit: check it with the layout function itself.
    TextLayoutRequest r;
    r.text = text;
    r.fontSize = L.fontSize + 1;
    r.boxWidth = 500;
    r.boxHeight = 120;
    EXPECT_FALSE(LayOutText(r).fits);

    // Short text stays at the maximum; text that cannot fit stays at the minimum.
    l.SetText("OK");
    EXPECT_FLOAT_EQ(l.Layout().fontSize, 90);
    l.SetText(std::string(400, 'W'));
    EXPECT_FLOAT_EQ(l.Layout().fontSize, 12);
    EXPECT_FALSE(l.Layout().fits);
}

TEST_F(LabelTest, LinesAreDrawnAtTheirAlignmentInTheBox) {
    renderer.Resize(540, 960);  // half scale: text textures are made at half the canvas size
    Label& l = MakeLabel({800, 400}, "Ahoj\nsvet", 80);
    l.align = TextAlign::TopRight;
    Frame();
    ASSERT_EQ(renderer.Frame().size(), 2u);
    const DrawRecord& first = renderer.Frame()[0];
    const DrawRecord& second = renderer.Frame()[1];
    EXPECT_EQ(first.name, "Ahoj");
    EXPECT_EQ(second.name, "svet");
    EXPECT_EQ(first.kind, DrawKind::Text);
    // The box is 400 × 200 pixels centred on (270, 480): right edges at 470, first line at the top (380).
    EXPECT_NEAR(first.screenRect.x + first.screenRect.w, 470, 1.0f);
    EXPECT_NEAR(second.screenRect.x + second.screenRect.w, 470, 1.0f);
    EXPECT_NEAR(first.screenRect.y, 380, 1.0f);
    EXPECT_NEAR(second.screenRect.y - first.screenRect.y, Fonts::Metrics(FontStyle::Regular).LineHeight(40), 0.5f);
    // Rasterised at the drawn size: 80 canvas units at half scale is a 40-pixel font, drawn one to one.
    const FontMetrics& fm = Fonts::Metrics(FontStyle::Regular);
    EXPECT_NEAR(first.screenRect.w, fm.Measure("Ahoj", 40), 1.0f);

    l.align = TextAlign::Bottom;
    Frame();
    const DrawRecord& last = renderer.Frame()[1];
    EXPECT_NEAR(last.screenRect.x + last.screenRect.w / 2, 270, 1.0f);
    EXPECT_LE(last.screenRect.y + last.screenRect.h, 580 + 1.0f);
    EXPECT_GE(last.screenRect.y + last.screenRect.h, 580 - fm.LineHeight(40) * 0.3f);
}

TEST_F(LabelTest, TextTexturesAreMadeOnceAndReusedUntilTheTextChanges) {
    Label& l = MakeLabel({900, 200}, "Skóre: 120");
    Frame();
    const long long made = renderer.Stats().texturesCreated;
    EXPECT_EQ(made, 1);
    l.Owner().GetComponent<RectTransform>()->SetAnchoredPosition({0, 300});  // moving needs no new texture
    l.SetAlpha(0.5f);                                                        // nor does fading
    Frame(5);
    EXPECT_EQ(renderer.Stats().texturesCreated, made);
    l.SetText("Skóre: 130");
    Frame();
    EXPECT_EQ(renderer.Stats().texturesCreated, made + 1);
    // A second label with the same text, size and colour shares the texture.
    Label& twin = MakeLabel({900, 200}, "Skóre: 130");
    Frame();
    EXPECT_EQ(renderer.Stats().texturesCreated, made + 1);
    twin.SetColor(Color::Hex(0x4a3222));  // the colour is baked into the texture
    Frame();
    EXPECT_EQ(renderer.Stats().texturesCreated, made + 2);
}

}  // namespace
