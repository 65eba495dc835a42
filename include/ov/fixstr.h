/* Short strings from ten pools of power-of-two blocks; the built-in button words. */
#ifndef OV_FIXSTR_H
#define OV_FIXSTR_H

#include "ov/types.h"

OV_BEGIN_DECLS

int CreateFixStrPools(void);
void DestroyFixStrPools(void);
char* FixStrAlloc(int len);
void FreeFixStr(char* str);
char* FixStrDup(const char* str);

extern const char* SysText[10];
extern const char** local_SysText;
const char* GetSysText(const char* text);

OV_END_DECLS

#endif
