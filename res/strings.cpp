/*
 * Builds the string table by id, its texts left in English: N_ only marks them for translation.
 */
#include "res/resource.h"
#include "res/resources.h"
#include <translate.h>

std::vector<StringTemplate> ProgramStrings() {
    return {
        {IDS_REGISTER_FAILED, N_("Error registering window class")},
        {IDS_CREATE_FAILED, N_("Window creation failed!")},
    };
}
