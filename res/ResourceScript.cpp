// ResourceScript.cpp: the program's menu, accelerators, About box and strings. Every
// backend builds its widgets from these descriptions.
#include "app/Resource.h"
#include "platform/DocumentFile.h"
#include "platform/Framework.h"
#include "platform/Resources.h"

namespace {

const std::vector<MenuPopupResource> kMainMenu = {
    {"游戏(&G)",
     {{"开始(&S)", ID_GAME_START},
      {"再试一次(&T)", ID_GAME_RETRY},
      {"暂停(&P)", ID_GAME_PAUSE},
      {"继续(&C)", ID_GAME_CONTINUE},
      {"退出(&E)", ID_GAME_EXIT}}},
    {"帮助(&H)", {{"关于 Corvane(&A)...", ID_APP_ABOUT}}},
};

// Letters are virtual-key codes, so they do not depend on case; each entry needs
// exactly its modifiers (plain B is Start, Shift+B is nothing).
const std::vector<AccelEntry> kMainAccelerators = {
    {'B', 0, ID_GAME_START},
    {'C', 0, ID_GAME_CONTINUE},
    {'C', FCONTROL, ID_EDIT_COPY},
    {'N', FCONTROL, ID_FILE_NEW},
    {'O', FCONTROL, ID_FILE_OPEN},
    {'P', 0, ID_GAME_PAUSE},
    {'S', FCONTROL, ID_FILE_SAVE},
    {'T', 0, ID_GAME_RETRY},
    {'V', FCONTROL, ID_EDIT_PASTE},
    {VK_BACK, FALT, ID_EDIT_UNDO},
    {VK_DELETE, FSHIFT, ID_EDIT_CUT},
    {VK_F6, 0, ID_NEXT_PANE},
    {VK_F6, FSHIFT, ID_PREV_PANE},
    {VK_INSERT, FCONTROL, ID_EDIT_COPY},
    {VK_INSERT, FSHIFT, ID_EDIT_PASTE},
    {'X', FCONTROL, ID_EDIT_CUT},
    {'Z', FCONTROL, ID_EDIT_UNDO},
};

const DialogResource kAboutBox = {
    "关于 Corvane",
    235,
    55,
    "宋体",
    9,
    {
        {DialogResource::Control::Kind::Icon, -1, "", IDR_MAINFRAME, 11, 17, 20, 20},
        // The version as major.minor and the copyright years, both the project's.
        {DialogResource::Control::Kind::Text, -1, "Corvane " CORVANE_VERSION_MAJOR_MINOR " 版", 0,
         40, 10, 119, 8},
        {DialogResource::Control::Kind::Text, -1,
         "版权所有 (C) " CORVANE_COPYRIGHT_YEARS " Corvane 开发者", 0, 40, 25, 176, 8},
        {DialogResource::Control::Kind::DefaultButton, IDOK, "确定", 0, 178, 7, 50, 14},
    },
};

// The game's form: no controls; its picture is the 900 x 600 playfield.
const FormResource kGameForm = {263, 220, "宋体", 9, 900, 600};

// A plain constant table: the application object reads its name from here during
// static initialisation, before any other table of this file might be constructed.
struct StringEntry {
    UINT id;
    const char* text;
};
constexpr StringEntry kStrings[] = {
    {IDR_MAINFRAME, "Corvane\n\nCorvane\n\n\nCorvane.Document\nCorvane Document"},
    {AFX_IDS_APP_TITLE, "Corvane"},
    {57345, "就绪"},
    {IDS_COMMAND_LINE_HELP,
     "Usage: %1 [DOCUMENT]\n"
     "Corvane: a vertically scrolling air-combat game.\n"
     "\n"
     "Keys: B start, T try again, P pause, C continue; arrows or W A S D steer,\n"
     "J fires, K sets off the special attack, space changes the fighter's look.\n"
     "The Game menu (Alt+G) holds the same commands and Exit.\n"
     "\n"
     "  DOCUMENT    open this document instead of starting a new one\n"
     "  --help      show this help and exit\n"
     "  --version   show the version and exit\n"},
    {IDS_VERSION_TEXT,
     "Corvane " CORVANE_VERSION "\n" CORVANE_COPYRIGHT "\nLicence: " CORVANE_LICENSE "\n"},
    {IDS_DESKTOP_ID, "org.corvane.Corvane"},
    // The framework's messages about document files: %1 is the path, %2 the cause.
    {AFX_IDP_FAILED_TO_OPEN_DOC, "无法打开“%1”：%2。"},
    {AFX_IDP_FAILED_TO_SAVE_DOC, "没有保存到“%1”：%2。该位置上的一切保持原样。"},
    {AFX_IDS_CAUSE_NOT_FOUND, "文件不存在"},
    {AFX_IDS_CAUSE_FOLDER_NOT_FOUND, "所在的文件夹不存在"},
    {AFX_IDS_CAUSE_PERMISSION, "没有权限"},
    {AFX_IDS_CAUSE_IS_FOLDER, "这是一个文件夹"},
    {AFX_IDS_CAUSE_NOT_REGULAR, "这不是普通文件（而是管道、设备或套接字）"},
    {AFX_IDS_CAUSE_IS_LINK, "这是一个符号链接，不会被文件替换"},
    {AFX_IDS_CAUSE_DANGLING_LINK, "这是一个指向不存在之处的符号链接"},
    {AFX_IDS_CAUSE_LINK_LOOP, "符号链接层数过多或成环"},
    {AFX_IDS_CAUSE_HAS_DATA, "文件中已有内容，而文档是空的，保存会毁掉这些内容"},
    {AFX_IDS_CAUSE_DISK_FULL, "磁盘已满"},
    {AFX_IDS_CAUSE_READ_ONLY_DISK, "文件系统是只读的"},
    {AFX_IDS_CAUSE_NOT_A_FOLDER, "路径中有一段不是文件夹"},
    {AFX_IDS_CAUSE_NAME_TOO_LONG, "文件名太长"},
    {AFX_IDS_CAUSE_SYSTEM, "系统错误：%1"},
    {AFX_IDS_CAUSE_READ_ONLY_FILE, "文件是只读的"},
    {AFX_IDS_CAUSE_IN_USE, "文件正被另一个程序使用"},
    {AFX_IDS_CAUSE_CHANGED, "保存期间另一个程序在此处放了文件或写入了内容"},
};

} // namespace

const std::vector<AccelEntry>* FindAcceleratorResource(UINT nID) {
    return nID == IDR_MAINFRAME ? &kMainAccelerators : nullptr;
}

const std::vector<MenuPopupResource>* FindMenuResource(UINT nID) {
    return nID == IDR_MAINFRAME ? &kMainMenu : nullptr;
}

const DialogResource* FindDialogResource(UINT nID) {
    return nID == IDD_ABOUTBOX ? &kAboutBox : nullptr;
}

const FormResource* FindFormResource(UINT nID) {
    return nID == IDD_GAME_FORM ? &kGameForm : nullptr;
}

const TextFaceResource& ProgramTextFace() {
    static const TextFaceResource face{"Microsoft YaHei", 14};
    return face;
}

const char* FindStringResource(UINT nID) {
    for (const StringEntry& entry : kStrings) {
        if (entry.id == nID) {
            return entry.text;
        }
    }
    return nullptr;
}
