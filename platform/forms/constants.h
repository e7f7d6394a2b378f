// The numeric codes that forms code speaks in: key codes and shift states, message-box
// buttons, icons and results, alignment, mouse pointers, show and unload modes, colours.
// The program compares and stores them as plain numbers, so their values are fixed.
#pragma once
#include <cstdint>

namespace forms {

// Key codes (KeyDown) and the shift state mask.
constexpr int vbKeyBack = 8, vbKeyTab = 9, vbKeyReturn = 13, vbKeyShift = 16, vbKeyControl = 17,
              vbKeyMenu = 18, vbKeyEscape = 27, vbKeySpace = 32, vbKeyPageUp = 33, vbKeyPageDown = 34,
              vbKeyEnd = 35, vbKeyHome = 36, vbKeyLeft = 37, vbKeyUp = 38, vbKeyRight = 39,
              vbKeyDown = 40, vbKeyInsert = 45, vbKeyDelete = 46, vbKeyF1 = 112;
constexpr int vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4;

// Mouse buttons in MouseDown/MouseUp.
constexpr int vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4;

// Message-box buttons, icons and flags; they add up into one style number.
constexpr int vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4,
              vbRetryCancel = 5;
constexpr int vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64;
constexpr int vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512;
constexpr int vbApplicationModal = 0, vbSystemModal = 4096;
constexpr int vbMsgBoxRight = 524288, vbMsgBoxRtlReading = 1048576;
// Results.
constexpr int vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7;

// Text alignment of labels and text boxes.
constexpr int vbLeftJustify = 0, vbRightJustify = 1, vbCenter = 2;

// Mouse pointers.
constexpr int vbDefault = 0, vbArrow = 1, vbHourglass = 11;

// Show modes.
constexpr int vbModeless = 0, vbModal = 1;

// Why a form is being unloaded (QueryUnload's UnloadMode).
constexpr int vbFormControlMenu = 0, vbFormCode = 1, vbAppWindows = 2, vbAppTaskManager = 3,
              vbFormMDIForm = 4, vbFormOwner = 5;

// Form border styles.
constexpr int vbBSNone = 0, vbFixedSingle = 1, vbSizable = 2, vbFixedDialog = 3, vbFixedToolWindow = 4,
              vbSizableToolWindow = 5;

// Colours are 32-bit BGR values (red in the low byte). Values with the top bit set name
// a system colour by its number in the low byte.
constexpr uint32_t vbBlack = 0x000000, vbRed = 0x0000FF, vbGreen = 0x00FF00, vbYellow = 0x00FFFF,
                   vbBlue = 0xFF0000, vbMagenta = 0xFF00FF, vbCyan = 0xFFFF00, vbWhite = 0xFFFFFF;
constexpr uint32_t vbScrollBars = 0x80000000, vbDesktop = 0x80000001, vbActiveTitleBar = 0x80000002,
                   vbMenuBar = 0x80000004, vbWindowBackground = 0x80000005, vbWindowFrame = 0x80000006,
                   vbMenuText = 0x80000007, vbWindowText = 0x80000008, vbButtonFace = 0x8000000F,
                   vbButtonShadow = 0x80000010, vbGrayText = 0x80000011, vbButtonText = 0x80000012,
                   vbHighlight = 0x8000000D, vbHighlightText = 0x8000000E, vb3DHighlight = 0x80000014,
                   vbInfoBackground = 0x80000018;

// Status bar panel alignment and styles.
constexpr int sbrLeft = 0, sbrCenter = 1, sbrRight = 2;
constexpr int sbrText = 0, sbrCaps = 1, sbrNum = 2, sbrIns = 3, sbrScrl = 4, sbrTime = 5, sbrDate = 6;

// Combo box styles.
constexpr int vbComboDropdown = 0, vbComboSimple = 1, vbComboDropdownList = 2;

// Check box values.
constexpr int vbUnchecked = 0, vbChecked = 1, vbGrayed = 2;

// Error numbers the layer raises.
namespace ferr {
constexpr long InvalidProcedureCall = 5;        // SetFocus on a hidden or disabled control
constexpr long PropertyNotSupported = 438;      // a property the kind does not have
constexpr long ElementMissing = 340;            // control array element does not exist
constexpr long AlreadyLoaded = 360;             // Load of an element that exists
constexpr long CannotUnloadDesignElement = 362;
constexpr long InvalidPropertyValue = 380;
constexpr long ReadOnlyProperty = 383;
constexpr long AlreadyShownModeless = 400;      // modal show of a form already visible
constexpr long DialogCancelled = 32755;         // Cancel in a common dialog with CancelError
}  // namespace ferr

}  // namespace forms
