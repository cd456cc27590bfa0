// Whether a text is written as a plain number: the character checks the
// evaluator and the definition commands make before converting.
#pragma once

#include <string_view>

namespace kv::script {

// A real literal by its characters (digits, one ".", an exponent, signs,
// blanks at the ends). Passing does not promise the text converts: see to_real.
bool Floatcheck(std::string_view buf);
// An integer literal: digits with one leading sign, blanks only at the ends.
bool Intcheck(std::string_view buf);

// The standard text-to-real conversion: optional blanks, sign, digits with an
// optional point, optional exponent. False when the text is not such a number.
bool to_real(std::string_view text, double& out);

}  // namespace kv::script
