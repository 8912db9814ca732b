// Texts as GDI+ is handed them: every run of code points that extend the
// character before them cut to MaxNonStarters, as Unicode's stream-safe form
// bounds its runs of non-starters. GDI+ shapes a character with its marks as
// one cluster, in time that grows as the square of the cluster's length
// (libgdiplus: 30,000 marks on one letter hold one call 4.3 s).
#pragma once

#include <cstdint>
#include <string>

namespace ornavell {

inline constexpr std::int32_t MaxNonStarters = 30;

// Whether point extends the character before it: a mark of any kind (every
// canonical combining class above 0 among them), a joiner, an emoji modifier
// or a tag character.
bool NonStarter(char32_t point);

// text with the non-starters beyond the first MaxNonStarters of each run left
// out; the text itself (no copy) when no run is longer. Null stays null.
class BoundedText {
  public:
    explicit BoundedText(const char16_t* text);
    BoundedText(const BoundedText&) = delete;
    BoundedText& operator=(const BoundedText&) = delete;

    const char16_t* Text() const { return text_; }

  private:
    std::u16string kept_;
    const char16_t* text_;
};

} // namespace ornavell
