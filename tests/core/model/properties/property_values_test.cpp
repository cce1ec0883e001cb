// The stored form of each kind of automation value, and what a hostile file cannot do with it.
#include "core/model/properties/property_value_format.h"
#include "core/model/records/memory_archive.h"
#include "support/stored_bytes.h"

#include <gtest/gtest.h>

namespace ledgrove {
namespace {

// Store and Load pass a single automation value through an in-memory archive, and Body builds by
// hand the bytes that the format should have. The tests compare the two directions: values against
// expected bytes, and bytes against what they become when loaded and stored again. Malformed
// bodies must end in a harmless empty value or in an exception.
Bytes Store(const VARIANT& value) {
    return test::StoreBytes<CMemoryArchive>([&](CMemoryArchive& ar) { WritePropertyValue(ar, value); });
}

Variant Load(ByteSpan bytes) {
    // The whole body must be used up, so a reader that stops early fails even if its value looks
    // right.
    return test::LoadBytes<CMemoryArchive>(bytes, [](CMemoryArchive& ar) {
        Variant value = ReadPropertyValue(ar, [](const VARIANT&) {});
        EXPECT_TRUE(ar.AtEnd());
        return value;
    });
}

/// The type, then 32-bit words, then bytes.
Bytes Body(int type, std::vector<std::uint32_t> words = {}, const Bytes& rest = {}) {
    ByteWriter out;
    out.Write<VARTYPE>(static_cast<VARTYPE>(type));
    out.WriteElements<std::uint32_t>(words);
    out.WriteBytes(rest);
    return out.TakeBytes();
}

TEST(PropertyValues, AreStoredAsTheirTypeSays) {
    EXPECT_EQ(Store(Variant::FromInt(7)), Body(VT_I4, {7}));
    // True is stored as -1 in 16 bits, as automation defines it.
    EXPECT_EQ(Store(Variant::FromBool(true)), Body(VT_BOOL, {}, {0xFF, 0xFF}));
    // The length counts bytes, not characters: two UTF-16 units make 4.
    EXPECT_EQ(Store(Variant::FromText("ab")), Body(VT_BSTR, {4}, {'a', 0, 'b', 0}));
    EXPECT_EQ(Load(Body(VT_CY, {2, 1})).cyVal.int64, 0x100000002);

    // Two dimensions of one-byte elements, each given as lower bound and count: 2 elements from 5,
    // and 3 from 0. The first index runs fastest, so {6, 1} is offset 1 + 1 * 2 = 3, which holds
    // 4.
    const Variant table = Load(Body(VT_ARRAY | VT_UI1, {2, 1, 5, 2, 0, 3}, {1, 2, 3, 4, 5, 6}));
    std::uint8_t element = 0;
    LONG indexes[] = {6, 1};
    ASSERT_EQ(::SafeArrayGetElement(table.parray, indexes, &element), S_OK);
    EXPECT_EQ(element, 4);
}

TEST(PropertyValues, ComeBackByteForByteAndDifferFromEachOther) {
    // Among these are a string of odd byte length, a lower bound of -1, and two arrays that differ
    // in their last element alone.
    const Bytes bodies[] = {
        Body(VT_EMPTY),
        Body(VT_NULL),
        Body(VT_UI1, {}, {9}),
        Body(VT_R4, {0x3F800000}),
        Body(VT_DATE, {0, 0x40E00000}),
        Body(VT_BSTR, {0}),
        Body(VT_BSTR, {3}, {'o', 'd', 'd'}),
        Body(VT_ARRAY | VT_I2, {0}),
        Body(VT_ARRAY | VT_I4, {1, 4, 0, 0}),
        Body(VT_ARRAY | VT_I4, {2, 4, 0xFFFFFFFF, 1, 1, 2, 10, 20}),
        Body(VT_ARRAY | VT_I4, {2, 4, 0xFFFFFFFF, 1, 1, 2, 10, 21}),
        Body(VT_ARRAY | VT_VARIANT, {1, 16, 0, 2}, {VT_BSTR, 0, 2, 0, 0, 0, 'x', 0, VT_I2, 0, 5, 0}),
    };
    for (const Bytes& body : bodies) {
        EXPECT_EQ(Store(Load(body)), body);
        for (const Bytes& other : bodies)
            EXPECT_EQ(AreValuesEqual(Load(body), Load(other)), body == other);
    }
}

TEST(PropertyValues, TypesWithoutAStoredContentComeBackHarmless) {
    EXPECT_EQ(Load(Body(VT_ARRAY | VT_R8)).vt, VT_ARRAY | VT_R8);
    // Adding 0 turns the bare enumerators into int, so that the list has a single type.
    for (const int type : {VT_BYREF | VT_I4, VT_BYREF | VT_ARRAY | VT_I4, 0 + VT_RECORD, 0 + VT_VARIANT, 0x0FFF})
        EXPECT_EQ(Load(Body(type)).vt, VT_EMPTY) << type;
}

TEST(PropertyValues, ImpossibleSizesAreRefused) {
    Bytes nested = Body(VT_EMPTY);
    // One hundred arrays, each the sole element of the next, would take the reader that many
    // levels deep.
    for (int depth = 0; depth < 100; ++depth)
        nested = Body(VT_ARRAY | VT_VARIANT, {1, 16, 0, 1}, nested);
    // The refused sizes include an element size of 8 for a 4-byte type, and 0x10000 * 0x10000
    // elements, a product that is 0 in 32 bits.
    const Bytes bodies[] = {
        Body(VT_BSTR, {0xFFFFFFF0}),
        Body(VT_ARRAY | VT_I4, {0x10001, 4}),
        Body(VT_ARRAY | VT_I4, {1, 8, 0, 1, 0, 0}),
        Body(VT_ARRAY | VT_UI1, {2, 1, 0, 0x10000, 0, 0x10000}, Bytes(0x10000)),
        Body(VT_ARRAY | VT_VARIANT, {1, 16, 0, 0x7FFFFFFF}),
        Body(VT_UNKNOWN, {0, 0x7FFFFFFF}),
        Body(VT_UNKNOWN, {0, 4, 0}),
        nested,
    };
    for (const Bytes& body : bodies)
        EXPECT_THROW(Load(body), CArchiveException);
}

}  // namespace
}  // namespace ledgrove
