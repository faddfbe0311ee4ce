/*
 * Supplies the messages for a failed class registration and a failed window creation.
 */
#include "res/resource.h"
#include "res/resources.h"

std::vector<StringTemplate> ProgramStrings() {
    return {
        {IDS_REGISTER_FAILED, "Error registering window class"},
        {IDS_CREATE_FAILED, "Window creation failed!"},
    };
}
