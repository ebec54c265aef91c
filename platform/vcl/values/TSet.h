#pragma once

#include <cstdint>
#include <initializer_list>

// A set of up to 32 values of an enumeration, as the VCL's Pascal set types are
// ([ssShift, ssCtrl], [fsBold], [biSystemMenu, biMinimize]).
template <typename Element>
class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<Element> elements)
    {
        for (Element element : elements)
            Include(element);
    }

    constexpr bool Contains(Element element) const { return (m_bits & Bit(element)) != 0; }
    constexpr bool Empty() const { return m_bits == 0; }

    constexpr TSet& Include(Element element)
    {
        m_bits |= Bit(element);
        return *this;
    }

    constexpr TSet& Exclude(Element element)
    {
        m_bits &= ~Bit(element);
        return *this;
    }

    friend constexpr bool operator==(TSet, TSet) = default;

private:
    static constexpr std::uint32_t Bit(Element element) { return std::uint32_t { 1 } << static_cast<unsigned>(element); }

    std::uint32_t m_bits { 0 };
};
