/*
 * Holds the single text helper that the formatting templates ask for on each call, and throws
 * their error for a null format.
 */
#include "corvane/utils/Utility.h"

#include "corvane/core/GameFrameworkException.h"

namespace Corvane::Utils {
namespace {

std::shared_ptr<Utility::Text::ITextHelper>& TextHelperField() {
    static std::shared_ptr<Utility::Text::ITextHelper> _textHelper;
    return _textHelper;
}

} // namespace

void Utility::Text::SetTextHelper(std::shared_ptr<ITextHelper> textHelper) {
    TextHelperField() = std::move(textHelper);
}

void Utility::Text::ResetForTests() {
    TextHelperField().reset();
}

// Returns a shared copy, so the helper outlives a format call even if it replaces itself during
// that call.
std::shared_ptr<Utility::Text::ITextHelper> Utility::Text::TextHelper() {
    return TextHelperField();
}

void Utility::Text::ThrowFormatIsInvalid() {
    throw GameFrameworkException("Format is invalid.");
}

} // namespace Corvane::Utils
