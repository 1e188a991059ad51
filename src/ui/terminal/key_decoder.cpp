/*
 * Decodes terminal input one byte at a time into a queue of keys and clicks. An Esc opens
 * sequence_, which collects bytes until they form a known key or are dropped; other bytes go
 * through add_plain, and from there to the UTF-8 decoder when needed. Since Esc alone is also a
 * key, the caller has to call tick while no bytes come, or a lone Esc stays pending. Finished
 * inputs are taken with next, in the order they were completed.
 */
#include "ui/terminal/key_decoder.h"

#include <cstdlib>
#include <vector>

#include "ui/cp437.h"

namespace ui {

namespace {

constexpr std::uint8_t kEscByte = 27;
constexpr std::uint8_t kDelByte = 127;

// Splits at semicolons, with an empty part counting as 0: "1;5" gives {1, 5}, and an empty string
// gives {0}. The semicolon added at the end flushes the last part.
std::vector<int> numbers(const std::string& params) {
    std::vector<int> out;
    std::string part;
    for (char ch : params + ';') {
        if (ch == ';') {
            out.push_back(part.empty() ? 0 : std::atoi(part.c_str()));
            part.clear();
        } else {
            part.push_back(ch);
        }
    }
    return out;
}

// A modifier of 5 gives 5 - 1 = 4, which is Ctrl alone; 6 gives 5, Ctrl with Shift, and counts
// too; 2 gives 1, Shift alone, and does not.
bool control_modifier(const std::vector<int>& n) {
    // xterm: CSI 1 ; m X, where m - 1 is a bit set of Shift 1, Alt 2, Ctrl 4.
    return n.size() >= 2 && n[1] >= 1 && ((n[1] - 1) & 4) != 0;
}

// Returns 0 for a number without a key. The function keys come in two runs because 16 is skipped:
// 15 is kF1 + 4, and 17 starts again at kF6.
int tilde_key(int number) {
    switch (number) {
        case 1:
        case 7:
            return kHome;
        case 2:
            return kIns;
        case 3:
            return kDel;
        case 4:
        case 8:
            return kEnd;
        case 5:
            return kPgUp;
        case 6:
            return kPgDn;
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
            return kF1 + (number - 11);
        case 17:
        case 18:
        case 19:
        case 20:
        case 21:
            return kF6 + (number - 17);
        default:
            return 0;
    }
}

int ss3_key(char final) {
    switch (final) {
        case 'P':
        case 'Q':
        case 'R':
        case 'S':
            return kF1 + (final - 'P');
        case 'A':
            return kUp;
        case 'B':
            return kDown;
        case 'C':
            return kRight;
        case 'D':
            return kLeft;
        case 'H':
            return kHome;
        case 'F':
            return kEnd;
        case 'M':
            return kReturn;
        default:
            return 0;
    }
}

}  // namespace

void KeyDecoder::add(std::uint8_t byte, long now_ms) {
    if (sequence_.empty()) {
        if (byte == kEscByte) {
            sequence_.push_back(static_cast<char>(byte));
            sequence_started_ms_ = now_ms;
        } else {
            add_plain(byte);
        }
        return;
    }
    // Only Esc is held so far, so this byte decides what the sequence is. Past this point
    // sequence_[1] is either '[' or 'O', as finish_escape stores no other byte there.
    if (sequence_.size() == 1) {
        finish_escape(byte);
        return;
    }
    sequence_.push_back(static_cast<char>(byte));
    if (sequence_[1] == 'O') {
        int key = ss3_key(static_cast<char>(byte));
        if (key != 0) {
            emit(key);
        }
        sequence_.clear();
        return;
    }
    // CSI: parameters until a final byte; the Linux console's F1-F5 are CSI [ A..E.
    if (sequence_.size() == 3 && byte == '[') {
        return;
    }
    if (sequence_.size() == 4 && sequence_[2] == '[') {
        if (byte >= 'A' && byte <= 'E') {
            emit(kF1 + (byte - 'A'));
        }
        sequence_.clear();
        return;
    }
    // Final bytes run from 0x40 to 0x7E; digits, ';' and '<' lie below that and are collected as
    // parameters.
    if (byte >= 0x40 && byte <= 0x7E) {
        finish_csi();
        sequence_.clear();
    } else if (sequence_.size() > 32) {
        sequence_.clear();  // nothing we know is this long
    }
}

// Handles the byte after a lone Esc. '[' and 'O' open longer sequences, a letter becomes its Alt
// key, and with anything else the Esc was a key press of its own and the byte is handled afresh. A
// second Esc therefore emits the first and stays pending itself.
void KeyDecoder::finish_escape(std::uint8_t byte) {
    if (byte == '[' || byte == 'O') {
        sequence_.push_back(static_cast<char>(byte));
        return;
    }
    sequence_.clear();
    int alt = alt_letter(static_cast<char>(byte));
    if (alt != 0) {
        emit(alt);
        return;
    }
    emit(kEsc);
    if (byte == kEscByte) {
        sequence_.push_back(static_cast<char>(byte));
        return;
    }
    add_plain(byte);
}

void KeyDecoder::finish_csi() {
    char final = sequence_.back();
    // Cuts off Esc, '[' and the final byte: of the six bytes of Esc [1;5D, the three in "1;5"
    // remain.
    std::string params = sequence_.substr(2, sequence_.size() - 3);
    if (!params.empty() && params[0] == '<') {
        // SGR mouse report: CSI < button ; col ; row M (press) or m (release).
        std::vector<int> n = numbers(params.substr(1));
        // The mask removes the modifier bits 4, 8 and 16, so button 16 (Ctrl held) still counts as
        // 0, left. Motion (32) and the wheel (64) keep their higher bits and match neither button.
        if (final == 'M' && n.size() == 3 && (n[0] & ~0x1C) == 0) {
            emit(kMouseLeft, n[1], n[2]);
        } else if (final == 'M' && n.size() == 3 && (n[0] & ~0x1C) == 2) {
            emit(kMouseRight, n[1], n[2]);
        }
        return;
    }
    std::vector<int> n = numbers(params);
    bool ctrl = control_modifier(n);
    switch (final) {
        case 'A':
            emit(kUp);
            return;
        case 'B':
            emit(kDown);
            return;
        case 'C':
            emit(ctrl ? kCtrlRight : kRight);
            return;
        case 'D':
            emit(ctrl ? kCtrlLeft : kLeft);
            return;
        case 'H':
            emit(ctrl ? kCtrlHome : kHome);
            return;
        case 'F':
            emit(ctrl ? kCtrlEnd : kEnd);
            return;
        case 'Z':
            emit(kShiftTab);
            return;
        case 'P':
        case 'Q':
        case 'R':
        case 'S':
            emit(kF1 + (final - 'P'));
            return;
        case '~': {
            int key = tilde_key(n.empty() ? 0 : n[0]);
            if (key == kPgUp && ctrl) {
                key = kCtrlPgUp;
            } else if (key == kPgDn && ctrl) {
                key = kCtrlPgDn;
            }
            if (key != 0) {
                emit(key);
            }
            return;
        }
        default:
            return;
    }
}

void KeyDecoder::add_plain(std::uint8_t byte) {
    // While a UTF-8 character is unfinished, even an ASCII byte goes to add_utf8, which drops the
    // broken character and passes the byte back here.
    if (utf8_left_ > 0 || byte >= 0x80) {
        add_utf8(byte);
        return;
    }
    if (byte == kDelByte) {
        emit(kBackspace);
    } else if (byte == '\n') {
        emit(kReturn);
    } else {
        emit(byte);
    }
}

void KeyDecoder::add_utf8(std::uint8_t byte) {
    if (utf8_left_ > 0 && (byte & 0xC0) == 0x80) {
        // Each continuation byte adds six bits: C2 A3 starts with 2, and (2 << 6) | 0x23 is 0xA3,
        // the pound sign.
        utf8_value_ = (utf8_value_ << 6) | (byte & 0x3F);
        if (--utf8_left_ == 0) {
            if (auto cp = unicode_to_cp437(utf8_value_)) {
                // Code page 437 bytes from kExtended up share their numbers with extended key
                // codes, so typed_character keeps the two apart.
                emit(*cp >= kExtended ? typed_character(*cp) : *cp);
            }
        }
        return;
    }
    // A continuation byte with nothing before it matches no branch below and vanishes. The count
    // must be 0 before add_plain is called, or the two methods would call each other without end.
    utf8_left_ = 0;  // a broken sequence is dropped
    if ((byte & 0xE0) == 0xC0) {
        utf8_value_ = byte & 0x1F;
        utf8_left_ = 1;
    } else if ((byte & 0xF0) == 0xE0) {
        utf8_value_ = byte & 0x0F;
        utf8_left_ = 2;
    } else if ((byte & 0xF8) == 0xF0) {
        utf8_value_ = byte & 0x07;
        utf8_left_ = 3;
    } else if (byte < 0x80) {
        add_plain(byte);
    }
}

// The wait is measured from the Esc, not from the latest byte. A longer sequence that is still
// unfinished by then is dropped without any key.
void KeyDecoder::tick(long now_ms) {
    if (sequence_.empty() || now_ms - sequence_started_ms_ < kEscWaitMs) {
        return;
    }
    if (sequence_.size() == 1) {
        emit(kEsc);
    } else if (sequence_ == "\x1bO") {
        emit(alt_letter('O'));  // no SS3 sequence followed: it was Alt-O
    } else if (sequence_ == "\x1b[") {
        emit(kEsc);
        emit('[');
    }
    sequence_.clear();
}

// Call only when has_input() is true; the queue must not be empty.
Input KeyDecoder::next() {
    Input input = ready_.front();
    ready_.pop_front();
    return input;
}

}  // namespace ui
