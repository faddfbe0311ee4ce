#include "res/resource.h"
#include "res/resources.h"

// The File commands and the help on creating a label; the form fields keep Ctrl+C, Ctrl+X,
// Ctrl+V and Ctrl+Z for themselves.
std::vector<AcceleratorTemplate> ProgramAccelerators() {
    return {{"QUORVANE3",
             {
                 {FVIRTKEY | FCONTROL, 'N', IDM_FILE_NEW},
                 {FVIRTKEY | FCONTROL, 'O', IDM_FILE_OPEN},
                 {FVIRTKEY | FCONTROL, 'S', IDM_FILE_SAVE},
                 {FVIRTKEY | FCONTROL | FSHIFT, 'S', IDM_FILE_SAVEAS},
                 {FVIRTKEY | FCONTROL, 'P', IDM_FILE_PRINT},
                 {FVIRTKEY | FCONTROL, 'Q', IDM_FILE_EXIT},
                 {FVIRTKEY, VK_F1, IDM_HELP_CREATING},
             }}};
}
