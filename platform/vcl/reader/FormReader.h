#pragma once

#include "platform/vcl/reader/FormObject.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Reads the text form of a stored form description into a tree:
//
//     object Form1: TForm1
//       Caption = 'Form1'
//       Font.Style = [fsBold]
//       object Label1: TLabel
//         ...
//       end
//     end
//
// Values are integers (decimal or $hex, with a sign), strings ('...' with '' for a quote,
// #nnn character codes, parts joined with +), identifiers, sets of identifiers, lists of
// values in ( ) and binary data in { }. The text may come from anywhere: every fault is
// an EFormError naming the file and line, and depth and size are limited so that no text
// can exhaust the stack or the memory.
class FormReader {
public:
    static constexpr std::size_t MaxTextSize = 4 * 1024 * 1024;
    static constexpr int MaxDepth = 32;

    // fileName only names the text in error messages.
    static FormObject Read(std::string_view text, const std::string& fileName);

private:
    enum class TokenKind {
        End,
        Identifier,
        Integer,
        String,
        Binary,
        Symbol,
    };

    struct Token {
        TokenKind kind { TokenKind::End };
        int line { 1 };
        std::string text;
        std::uint64_t magnitude { 0 };
        char symbol { 0 };
        std::vector<std::uint8_t> bytes;
    };

    FormReader(std::string_view text, const std::string& fileName);

    FormObject ReadObject(int depth);
    FormProperty ReadProperty();
    FormValue ReadValue(int depth);
    FormValue ReadInteger(bool negative);
    FormValue ReadSet();

    void Next();
    void ReadIdentifier();
    void ReadNumber();
    void ReadString();
    void ReadQuoted(std::string& text);
    void ReadCharacterCode(std::string& text);
    std::uint32_t ReadCode();
    void ReadBinary();

    bool IsKeyword(std::string_view keyword) const;
    // An undotted identifier that is no keyword.
    bool IsPlainName() const;
    bool IsSymbol(char symbol) const;
    bool AtEnd() const { return m_position >= m_text.size(); }
    char Peek(std::size_t ahead = 0) const;
    [[noreturn]] void Fail(const std::string& problem) const;
    [[noreturn]] void Fail(int line, const std::string& problem) const;

    std::string_view m_text;
    const std::string& m_fileName;
    std::size_t m_position { 0 };
    int m_line { 1 };
    Token m_token;
};
