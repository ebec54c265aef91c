#include "platform/vcl/reader/EFormError.h"
#include "platform/vcl/reader/FormReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <sstream>
#include <string>

namespace {

const FormProperty& PropertyOf(const FormObject& object, const std::string& name)
{
    for (const FormProperty& property : object.properties) {
        if (property.name == name)
            return property;
    }
    throw std::runtime_error("no property " + name);
}

EFormError ReadError(const std::string& text)
{
    try {
        FormReader::Read(text, "Unit1.dfm");
    } catch (const EFormError& error) {
        return error;
    }
    throw std::runtime_error("the text was read without an error");
}

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}

TEST(FormReader, ReadsObjectsPropertiesAndEveryKindOfValue)
{
    const std::string text = "object Form3: TForm3\n"
                             "  Left = -8\n"
                             "  Top = $1F\n"
                             "  Width = +12\n"
                             "  Caption = 'it''s '#169' done' +\n"
                             "    ' twice'\n"
                             "  Font.Style = [fsBold, fsItalic]\n"
                             "  BorderIcons = []\n"
                             "  WindowState = wsMaximized\n"
                             "  Items.Strings = (\n"
                             "    'alpha'\n"
                             "    'beta')\n"
                             "  Glyph.Data = {\n"
                             "    0A0b0C\n"
                             "    FF}\n"
                             "  object Inner: TGroupBox\n"
                             "    object Deepest: TLabel\n"
                             "      Caption = #$1F600#55357#56832\n"
                             "    end\n"
                             "  end\n"
                             "  OBJECT Second: TLabel\n"
                             "  END\n"
                             "end\n";
    FormObject root = FormReader::Read(text, "Unit3.dfm");

    EXPECT_EQ(root.name, "Form3");
    EXPECT_EQ(root.className, "TForm3");
    EXPECT_EQ(root.line, 1);
    ASSERT_EQ(root.properties.size(), 9u);
    EXPECT_EQ(PropertyOf(root, "Left").value.integer, -8);
    EXPECT_EQ(PropertyOf(root, "Top").value.integer, 31);
    EXPECT_EQ(PropertyOf(root, "Width").value.integer, 12);
    EXPECT_EQ(PropertyOf(root, "Top").line, 3);

    const FormProperty& caption = PropertyOf(root, "Caption");
    EXPECT_EQ(caption.value.kind, FormValue::Kind::String);
    EXPECT_EQ(caption.value.text, "it's \xC2\xA9 done twice");
    EXPECT_EQ(caption.line, 5);

    const FormProperty& style = PropertyOf(root, "Font.Style");
    EXPECT_EQ(style.value.kind, FormValue::Kind::Set);
    EXPECT_EQ(style.value.elements, (std::vector<std::string> { "fsBold", "fsItalic" }));
    EXPECT_TRUE(PropertyOf(root, "BorderIcons").value.elements.empty());
    EXPECT_EQ(PropertyOf(root, "WindowState").value.kind, FormValue::Kind::Identifier);
    EXPECT_EQ(PropertyOf(root, "WindowState").value.text, "wsMaximized");

    const FormProperty& items = PropertyOf(root, "Items.Strings");
    ASSERT_EQ(items.value.kind, FormValue::Kind::List);
    ASSERT_EQ(items.value.items.size(), 2u);
    EXPECT_EQ(items.value.items[1].text, "beta");
    EXPECT_EQ(PropertyOf(root, "Glyph.Data").value.bytes, (std::vector<std::uint8_t> { 0x0A, 0x0B, 0x0C, 0xFF }));

    ASSERT_EQ(root.children.size(), 2u);
    const FormObject& inner = root.children[0];
    EXPECT_EQ(inner.line, 16);
    ASSERT_EQ(inner.children.size(), 1u);
    // One character beyond the basic plane, written as a code and as its two halves.
    EXPECT_EQ(PropertyOf(inner.children[0], "Caption").value.text, "\xF0\x9F\x98\x80\xF0\x9F\x98\x80");
    EXPECT_EQ(root.children[1].name, "Second");
}

TEST(FormReader, ReadsTheStoredFormsOfBothWindows)
{
    FormObject form1 = FormReader::Read(ReadFile(ATTRIBOX_FORM1), "Unit1.dfm");
    EXPECT_EQ(form1.className, "TForm1");
    ASSERT_EQ(form1.children.size(), 6u);
    EXPECT_EQ(form1.children[2].name, "GroupBox1");
    EXPECT_EQ(form1.children[2].children.size(), 6u);

    FormObject form2 = FormReader::Read(ReadFile(ATTRIBOX_FORM2), "Unit2.dfm");
    EXPECT_EQ(form2.className, "TForm2");
    EXPECT_EQ(form2.children.size(), 8u);
    EXPECT_EQ(PropertyOf(form2.children[6], "Caption").value.text, ATTRIBOX_CONTACT_CAPTION);
}

TEST(FormReader, ReportsEachFaultWithItsFileAndLine)
{
    struct Case {
        const char* text;
        int line;
        const char* problem;
    };
    const Case cases[] = {
        { "", 1, "expected 'object'" },
        { "inherited Form1: TForm1\nend\n", 1, "expected 'object'" },
        { "object : TForm1\nend\n", 1, "expected a component name after 'object'" },
        { "object Form1 TForm1\nend\n", 1, "expected ':' after the component name" },
        { "object Form1:\nend\n", 2, "expected a class name after ':'" },
        { "object Form1: TForm1\n  Left 5\nend\n", 2, "expected '=' after Left" },
        { "object Form1: TForm1\n  Left =\nend\n", 3, "expected a value" },
        { "object Form1: TForm1\n  Caption = 'abc\nend\n", 2, "unterminated string" },
        { "object Form1: TForm1\n  Caption = 'a' +\n  5\nend\n", 3, "expected a string after '+'" },
        { "object Form1: TForm1\n  Caption = #\nend\n", 2, "expected a character code after '#'" },
        { "object Form1: TForm1\n  Caption = #1114112\nend\n", 2, "the character code is out of range" },
        { "object Form1: TForm1\n  Caption = #56832\nend\n", 2, "a character code is half of a pair" },
        { "object Form1: TForm1\n  Left = 99999999999999999999\nend\n", 2, "the number is out of range" },
        { "object Form1: TForm1\n  Left = -9223372036854775809\nend\n", 2, "the number is out of range" },
        { "object Form1: TForm1\n  Left = 12px\nend\n", 2, "malformed number" },
        { "object Form1: TForm1\n  Size = 8.5\nend\n", 2, "malformed number" },
        { "object Form1: TForm1\n  Left = $\nend\n", 2, "expected hex digits after '$'" },
        { "object Form1: TForm1\n  Left = - x\nend\n", 2, "expected a number after '-'" },
        { "object Form1: TForm1\n  Style = [fsBold fsItalic]\nend\n", 2, "expected ',' or ']' in the set" },
        { "object Form1: TForm1\n  Style = [fsBold,]\nend\n", 2, "expected a name in the set" },
        { "object Form1: TForm1\n  Items = ('a'\nend\n", 3, "expected a value" },
        { "object Form1: TForm1\n  Items = ('a'\n", 2, "expected ')' at the end of the list" },
        { "object Form1: TForm1\n  Data = {0A0\n}\nend\n", 3, "binary data has an odd number of hex digits" },
        { "object Form1: TForm1\n  Data = {\n  0AZ0}\nend\n", 3, "unexpected 'Z' in binary data" },
        { "object Form1: TForm1\n  Data = {0A\n", 2, "unterminated binary data" },
        { "object Form1: TForm1\n  // a comment\nend\n", 2, "unexpected '/'" },
        { "object Form1: TForm1\n  Caption = \x01\nend\n", 2, "unexpected byte 0x01" },
        { "object Form1: TForm1\n  object Label1: TLabel\n  end\n  Left = 1\nend\n", 4, "expected 'object' or 'end'" },
        { "object Form1: TForm1\n  Left = 1\n", 2, "expected a property, 'object' or 'end'" },
        { "object Form1: TForm1\nend\nobject Form2: TForm2\nend\n", 3, "expected the end of the form text after 'end'" },
        { "object Form1: TForm1\n  Left = end\nend\n", 2, "expected a value" },
    };
    for (const Case& c : cases) {
        EFormError error = ReadError(c.text);
        EXPECT_EQ(error.Line(), c.line) << c.text;
        EXPECT_EQ(error.Message(), "Unit1.dfm:" + std::to_string(c.line) + ": " + c.problem) << c.text;
    }
}

TEST(FormReader, RefusesTextsThatWouldExhaustTheStackOrMemory)
{
    std::string nested;
    for (int i = 0; i < 10000; ++i)
        nested += "object A: TA\n";
    EFormError deep = ReadError(nested);
    EXPECT_EQ(deep.Line(), FormReader::MaxDepth + 1);
    EXPECT_NE(deep.Message().find("nested more than 32 deep"), std::string::npos);

    std::string lists = "object A: TA\n  Items = " + std::string(10000, '(');
    EXPECT_NE(ReadError(lists).Message().find("lists are nested more than 32 deep"), std::string::npos);

    std::string large = "object A: TA\n  Caption = '" + std::string(FormReader::MaxTextSize, 'x') + "'\nend\n";
    EFormError tooLarge = ReadError(large);
    EXPECT_EQ(tooLarge.Line(), 1);
    EXPECT_NE(tooLarge.Message().find("larger than"), std::string::npos);
}

TEST(FormReader, AcceptsTheLimitsThemselves)
{
    std::string text;
    for (int i = 0; i < FormReader::MaxDepth; ++i)
        text += "object A" + std::to_string(i) + ": TA\n";
    for (int i = 0; i < FormReader::MaxDepth; ++i)
        text += "end\n";
    EXPECT_NO_THROW(FormReader::Read(text, "Deep.dfm"));

    FormObject root = FormReader::Read("object A: TA\n  Low = -9223372036854775808\n  High = 9223372036854775807\nend", "Range.dfm");
    EXPECT_EQ(root.properties[0].value.integer, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(root.properties[1].value.integer, std::numeric_limits<std::int64_t>::max());
}
