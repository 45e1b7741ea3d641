// Resource.h: identifiers of the program's resources and commands.
#pragma once

#define IDD_ABOUTBOX 100
#define IDD_GAME_FORM 101
#define IDR_MAINFRAME 128
#define IDR_CORVANETYPE 129
#define IDB_SPRITES 130
#define IDB_BACKGROUND 131
#define IDB_EXPLOSION 132
#define IDB_INTRO 133

#define ID_GAME_START 32771
#define ID_GAME_RETRY 32772
#define ID_GAME_EXIT 32773
#define ID_GAME_PAUSE 32774
#define ID_GAME_CONTINUE 32775
