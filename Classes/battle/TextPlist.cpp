/*
 * Turns a numeric text key into the decimal string Language looks up.
 */
#include "battle/TextPlist.h"

#include "app/Language.h"

std::string getStringInPlist(int key) { return Language::text(std::to_string(key)); }
