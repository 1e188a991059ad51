/*
 * Reads the answers a terminal sends about itself. Both functions let parameters() cut the numbers
 * out of the control sequence and then judge them; an incomplete or malformed answer counts as no
 * sixel support or no size.
 */
#include "ui/terminal/terminal_replies.h"

#include <string>
#include <vector>

namespace ui {

namespace {

/// The numbers between the introducer and the final character of a control sequence.
std::optional<std::vector<int>> parameters(std::string_view reply, std::string_view introducer,
                                           char final) {
    // Characters before the introducer are skipped. ESC [ 4 ; 425 ; 800 t gives 4, 425 and 800.
    std::size_t start = reply.find(introducer);
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    start += introducer.size();
    std::size_t end = reply.find(final, start);
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    // Starting with one zero makes an empty field count as 0: "62;;4" gives 62, 0 and 4.
    std::vector<int> numbers{0};
    for (char ch : reply.substr(start, end - start)) {
        if (ch == ';') {
            numbers.push_back(0);
        } else if (ch >= '0' && ch <= '9') {
            numbers.back() = numbers.back() * 10 + (ch - '0');
        } else {
            return std::nullopt;
        }
    }
    return numbers;
}

}  // namespace

bool offers_sixel(std::string_view attributes_reply) {
    auto numbers = parameters(attributes_reply, "\x1b[?", 'c');
    if (!numbers) {
        return false;
    }
    // The first number is the terminal's class, not an attribute, so the search starts at the
    // second: ESC [ ? 62 ; 4 c offers sixel, ESC [ ? 4 c does not.
    for (std::size_t i = 1; i < numbers->size(); ++i) {
        if ((*numbers)[i] == 4) {
            return true;
        }
    }
    return false;
}

std::optional<Resolution> text_area_pixels(std::string_view reply) {
    auto numbers = parameters(reply, "\x1b[", 't');
    if (!numbers || numbers->size() != 3 || (*numbers)[0] != 4 || (*numbers)[1] <= 0 ||
        (*numbers)[2] <= 0) {
        return std::nullopt;
    }
    // The reply has the height first, Resolution the width.
    return Resolution{(*numbers)[2], (*numbers)[1]};
}

}  // namespace ui
