/*
 * Takes file names apart, checks typed ones and compares them by DOS habits, working on the text
 * alone without asking the disk. Masks, equality and upper-casing share one folding helper, so
 * they agree on which letters are the same. Everything here goes byte by byte except the length
 * limit of a base name, which counts characters.
 */
#include "formats/file_names.h"

#include <cctype>

#include <fmt/format.h>

#include "formats/printable_text.h"

namespace formats {

namespace {

// The cast to unsigned char is needed because toupper is undefined for negative values other than
// EOF, and bytes above 0x7f are negative where char is signed.
char fold(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// DOS-style matching: '*' any run of characters, '?' any one character. A mask without a
// dot part ("*") also matches names with an extension.
bool match_from(std::string_view name, std::string_view mask) {
    // The scan is greedy and remembers only the latest '*': star_mask is its place in the mask,
    // star_name the place in the name where its run currently ends. Going back to an earlier '*'
    // could not find a match that widening the latest one misses.
    std::size_t n = 0, m = 0, star_mask = std::string_view::npos, star_name = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || fold(mask[m]) == fold(name[n]))) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == '*') {
            // A '*' starts by taking no characters, and the mask moves on to what follows it.
            star_mask = m++;
            star_name = n;
        } else if (star_mask != std::string_view::npos) {
            // On a mismatch the latest '*' takes one more character and the rest of the mask is
            // tried again. With "A.B.C" and "*.C", the first dot fits but 'B' is not 'C', so the
            // run grows to "A.B" and the match succeeds.
            m = star_mask + 1;
            n = ++star_name;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*') {
        ++m;
    }
    // "*.*" also matches a name without a dot.
    if (m + 2 == mask.size() && mask.substr(m) == ".*") {
        return true;
    }
    return m == mask.size();
}

}  // namespace

NameParts split_name(std::string_view name) {
    NameParts parts;
    // The colon counts as a separator, so "C:RUN1" gives the directory "C:". Separators stay with
    // the directory, and the three parts joined together give the name back unchanged.
    std::size_t slash = name.find_last_of("/\\:");
    std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
    parts.directory = std::string(name.substr(0, start));
    std::string_view file = name.substr(start);
    std::size_t dot = file.find_last_of('.');
    // A dot in first place starts the base and not an extension: ".ABC" is all base.
    if (dot == std::string_view::npos || dot == 0) {
        parts.base = std::string(file);
    } else {
        parts.base = std::string(file.substr(0, dot));
        parts.extension = std::string(file.substr(dot));
    }
    return parts;
}

// The first rule broken gives the reason, so the order of the checks matters: "..\x" is refused
// for its dots before its separator is looked at.
std::optional<std::string> base_name_problem(std::string_view base) {
    if (base.empty()) {
        return "a file name is needed";
    }
    if (base.find("..") != std::string_view::npos) {
        return "the name may not contain \"..\"";
    }
    if (base.find_first_of("/\\:") != std::string_view::npos) {
        return "the name may not contain a folder";
    }
    if (const std::size_t characters = character_count(base); characters > 8) {
        return fmt::format("the name has {} characters; at most 8 are allowed", characters);
    }
    if (base.find('.') != std::string_view::npos) {
        return "type the name without an extension";
    }
    for (char c : base) {
        auto u = static_cast<unsigned char>(c);
        // Values below 33 are the control characters and the space, and 127 is DEL. Bytes from 128
        // up pass, which lets accented letters through.
        if (c == '*' || c == '?' || u < 33 || u == 127 ||
            std::string_view("\"<>|").find(c) != std::string_view::npos) {
            // An unprintable byte is shown by its value, so a tab reads \x09 in the message.
            return fmt::format("the character '{}' is not allowed in a file name",
                               std::isprint(u) ? std::string(1, c) : fmt::format("\\x{:02x}", u));
        }
    }
    return std::nullopt;
}

bool matches_mask(std::string_view name, std::string_view mask) {
    return match_from(name, mask);
}

std::string upper_case(std::string_view name) {
    std::string upper(name);
    for (char& c : upper) {
        c = fold(c);
    }
    return upper;
}

bool same_name(std::string_view a, std::string_view b) {
    // Folding turns one byte into one byte, so names of different lengths cannot be equal.
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (fold(a[i]) != fold(b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace formats
