#pragma once
// One named value of an enumeration as data writes it ("ShadowsOnly", "UpperLeft"); modules list
// their enums' names in tables of these so data and dumps can use words instead of numbers.
namespace rb {

template <class E>
struct EnumName {
  E value{};
  const char* name = "";
};

}  // namespace rb
