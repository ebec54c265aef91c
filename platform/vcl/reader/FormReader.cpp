#include "platform/vcl/reader/FormReader.h"

#include "platform/vcl/reader/EFormError.h"

#include <cstdio>
#include <limits>

namespace {

bool IsIdentifierStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsIdentifierPart(char c)
{
    return IsIdentifierStart(c) || (c >= '0' && c <= '9');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

int DigitOf(char c, bool hex)
{
    if (hex)
        return HexDigit(c);
    return IsDigit(c) ? c - '0' : -1;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

std::string Describe(char c)
{
    unsigned char byte = static_cast<unsigned char>(c);
    char buffer[32];
    if (byte > 32 && byte < 127)
        std::snprintf(buffer, sizeof buffer, "'%c'", c);
    else
        std::snprintf(buffer, sizeof buffer, "byte 0x%02x", byte);
    return buffer;
}

void AppendUtf8(std::string& text, std::uint32_t code)
{
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

constexpr std::uint64_t MaxPositive = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());

}

FormObject FormReader::Read(std::string_view text, const std::string& fileName)
{
    FormReader reader(text, fileName);
    if (text.size() > MaxTextSize)
        reader.Fail(1, "the form text is larger than " + std::to_string(MaxTextSize) + " bytes");
    reader.Next();
    FormObject root = reader.ReadObject(1);
    if (reader.m_token.kind != TokenKind::End)
        reader.Fail("expected the end of the form text after 'end'");
    return root;
}

FormReader::FormReader(std::string_view text, const std::string& fileName)
    : m_text(text)
    , m_fileName(fileName)
{
}

FormObject FormReader::ReadObject(int depth)
{
    if (depth > MaxDepth)
        Fail("objects are nested more than " + std::to_string(MaxDepth) + " deep");
    if (!IsKeyword("object"))
        Fail("expected 'object'");
    FormObject object;
    object.line = m_token.line;
    Next();
    if (!IsPlainName())
        Fail("expected a component name after 'object'");
    object.name = m_token.text;
    Next();
    if (!IsSymbol(':'))
        Fail("expected ':' after the component name");
    Next();
    if (!IsPlainName())
        Fail("expected a class name after ':'");
    object.className = m_token.text;
    Next();
    while (m_token.kind == TokenKind::Identifier && !IsKeyword("object") && !IsKeyword("end"))
        object.properties.push_back(ReadProperty());
    while (IsKeyword("object"))
        object.children.push_back(ReadObject(depth + 1));
    if (!IsKeyword("end"))
        Fail(object.children.empty() ? "expected a property, 'object' or 'end'" : "expected 'object' or 'end'");
    Next();
    return object;
}

FormProperty FormReader::ReadProperty()
{
    FormProperty property;
    property.name = m_token.text;
    property.line = m_token.line;
    Next();
    if (!IsSymbol('='))
        Fail("expected '=' after " + property.name);
    Next();
    property.value = ReadValue(1);
    return property;
}

FormValue FormReader::ReadValue(int depth)
{
    FormValue value;
    switch (m_token.kind) {
    case TokenKind::Integer:
        return ReadInteger(false);
    case TokenKind::String:
        value.kind = FormValue::Kind::String;
        value.text = std::move(m_token.text);
        Next();
        while (IsSymbol('+')) {
            Next();
            if (m_token.kind != TokenKind::String)
                Fail("expected a string after '+'");
            value.text += m_token.text;
            Next();
        }
        return value;
    case TokenKind::Identifier:
        if (IsKeyword("object") || IsKeyword("end"))
            Fail("expected a value");
        value.kind = FormValue::Kind::Identifier;
        value.text = std::move(m_token.text);
        Next();
        return value;
    case TokenKind::Binary:
        value.kind = FormValue::Kind::Binary;
        value.bytes = std::move(m_token.bytes);
        Next();
        return value;
    case TokenKind::Symbol:
        if (IsSymbol('-') || IsSymbol('+')) {
            bool negative = IsSymbol('-');
            char sign = m_token.symbol;
            Next();
            if (m_token.kind != TokenKind::Integer)
                Fail(std::string("expected a number after '") + sign + "'");
            return ReadInteger(negative);
        }
        if (IsSymbol('['))
            return ReadSet();
        if (IsSymbol('(')) {
            if (depth >= MaxDepth)
                Fail("lists are nested more than " + std::to_string(MaxDepth) + " deep");
            value.kind = FormValue::Kind::List;
            Next();
            while (!IsSymbol(')')) {
                if (m_token.kind == TokenKind::End)
                    Fail("expected ')' at the end of the list");
                value.items.push_back(ReadValue(depth + 1));
            }
            Next();
            return value;
        }
        break;
    case TokenKind::End:
        break;
    }
    Fail("expected a value");
}

FormValue FormReader::ReadInteger(bool negative)
{
    std::uint64_t limit = negative ? MaxPositive + 1 : MaxPositive;
    if (m_token.magnitude > limit)
        Fail("the number is out of range");
    FormValue value;
    value.kind = FormValue::Kind::Integer;
    if (negative)
        value.integer = m_token.magnitude == MaxPositive + 1
            ? std::numeric_limits<std::int64_t>::min()
            : -static_cast<std::int64_t>(m_token.magnitude);
    else
        value.integer = static_cast<std::int64_t>(m_token.magnitude);
    Next();
    return value;
}

FormValue FormReader::ReadSet()
{
    FormValue value;
    value.kind = FormValue::Kind::Set;
    Next();
    if (IsSymbol(']')) {
        Next();
        return value;
    }
    for (;;) {
        if (m_token.kind != TokenKind::Identifier || IsKeyword("object") || IsKeyword("end"))
            Fail("expected a name in the set");
        value.elements.push_back(std::move(m_token.text));
        Next();
        if (IsSymbol(']'))
            break;
        if (!IsSymbol(','))
            Fail("expected ',' or ']' in the set");
        Next();
    }
    Next();
    return value;
}

void FormReader::Next()
{
    for (;;) {
        if (AtEnd()) {
            // The end has no line of its own: a fault there belongs to the last token.
            m_token.kind = TokenKind::End;
            return;
        }
        char c = m_text[m_position];
        if (c == '\n') {
            ++m_line;
            ++m_position;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            ++m_position;
        } else {
            break;
        }
    }
    m_token = Token {};
    m_token.line = m_line;
    char c = m_text[m_position];
    if (IsIdentifierStart(c)) {
        ReadIdentifier();
    } else if (IsDigit(c) || c == '$') {
        ReadNumber();
    } else if (c == '\'' || c == '#') {
        ReadString();
    } else if (c == '{') {
        ReadBinary();
    } else if (c == '=' || c == ':' || c == '[' || c == ']' || c == '(' || c == ')' || c == ','
        || c == '+' || c == '-') {
        m_token.kind = TokenKind::Symbol;
        m_token.symbol = c;
        ++m_position;
    } else {
        Fail("unexpected " + Describe(c));
    }
}

void FormReader::ReadIdentifier()
{
    m_token.kind = TokenKind::Identifier;
    std::size_t start = m_position;
    for (;;) {
        while (!AtEnd() && IsIdentifierPart(Peek()))
            ++m_position;
        if (Peek() == '.' && IsIdentifierStart(Peek(1)))
            ++m_position;
        else
            break;
    }
    m_token.text = std::string(m_text.substr(start, m_position - start));
}

void FormReader::ReadNumber()
{
    m_token.kind = TokenKind::Integer;
    bool hex = Peek() == '$';
    if (hex)
        ++m_position;
    std::uint64_t base = hex ? 16 : 10;
    int digits = 0;
    std::uint64_t magnitude = 0;
    for (; !AtEnd(); ++m_position, ++digits) {
        int digit = DigitOf(Peek(), hex);
        if (digit < 0)
            break;
        // Anything past the largest negative value is out of range whatever follows.
        if (magnitude > (MaxPositive + 1 - static_cast<std::uint64_t>(digit)) / base)
            Fail("the number is out of range");
        magnitude = magnitude * base + static_cast<std::uint64_t>(digit);
    }
    if (digits == 0)
        Fail("expected hex digits after '$'");
    if (!AtEnd() && (IsIdentifierPart(Peek()) || Peek() == '.'))
        Fail("malformed number");
    m_token.magnitude = magnitude;
}

void FormReader::ReadString()
{
    m_token.kind = TokenKind::String;
    while (!AtEnd() && (Peek() == '\'' || Peek() == '#')) {
        if (Peek() == '\'')
            ReadQuoted(m_token.text);
        else
            ReadCharacterCode(m_token.text);
    }
}

void FormReader::ReadQuoted(std::string& text)
{
    ++m_position;
    for (;;) {
        if (AtEnd() || Peek() == '\n' || Peek() == '\r')
            Fail("unterminated string");
        char c = m_text[m_position++];
        if (c != '\'') {
            text += c;
            continue;
        }
        if (Peek() != '\'')
            return;
        text += '\'';
        ++m_position;
    }
}

void FormReader::ReadCharacterCode(std::string& text)
{
    std::uint32_t code = ReadCode();
    if (code >= 0xD800 && code <= 0xDBFF) {
        // A character beyond the basic plane is written as its two UTF-16 halves.
        if (Peek() != '#')
            Fail("a character code is half of a pair");
        std::uint32_t low = ReadCode();
        if (low < 0xDC00 || low > 0xDFFF)
            Fail("a character code is half of a pair");
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    } else if (code >= 0xDC00 && code <= 0xDFFF) {
        Fail("a character code is half of a pair");
    }
    AppendUtf8(text, code);
}

std::uint32_t FormReader::ReadCode()
{
    ++m_position;
    bool hex = Peek() == '$';
    if (hex)
        ++m_position;
    std::uint32_t base = hex ? 16 : 10;
    std::uint32_t code = 0;
    int digits = 0;
    for (; !AtEnd(); ++m_position, ++digits) {
        int digit = DigitOf(Peek(), hex);
        if (digit < 0)
            break;
        code = code * base + static_cast<std::uint32_t>(digit);
        if (code > 0x10FFFF)
            Fail("the character code is out of range");
    }
    if (digits == 0)
        Fail("expected a character code after '#'");
    return code;
}

void FormReader::ReadBinary()
{
    m_token.kind = TokenKind::Binary;
    ++m_position;
    int high = -1;
    for (;;) {
        if (AtEnd())
            Fail(m_token.line, "unterminated binary data");
        char c = m_text[m_position++];
        if (c == '}')
            break;
        if (c == '\n') {
            ++m_line;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r')
            continue;
        int digit = HexDigit(c);
        if (digit < 0)
            Fail(m_line, "unexpected " + Describe(c) + " in binary data");
        if (high < 0) {
            high = digit;
        } else {
            m_token.bytes.push_back(static_cast<std::uint8_t>(high * 16 + digit));
            high = -1;
        }
    }
    if (high >= 0)
        Fail(m_line, "binary data has an odd number of hex digits");
}

bool FormReader::IsKeyword(std::string_view keyword) const
{
    return m_token.kind == TokenKind::Identifier && EqualsIgnoringCase(m_token.text, keyword);
}

bool FormReader::IsPlainName() const
{
    return m_token.kind == TokenKind::Identifier && m_token.text.find('.') == std::string::npos
        && !IsKeyword("object") && !IsKeyword("end");
}

bool FormReader::IsSymbol(char symbol) const
{
    return m_token.kind == TokenKind::Symbol && m_token.symbol == symbol;
}

char FormReader::Peek(std::size_t ahead) const
{
    std::size_t at = m_position + ahead;
    return at < m_text.size() ? m_text[at] : '\0';
}

void FormReader::Fail(const std::string& problem) const
{
    Fail(m_token.line, problem);
}

void FormReader::Fail(int line, const std::string& problem) const
{
    throw EFormError(m_fileName, line, problem);
}
