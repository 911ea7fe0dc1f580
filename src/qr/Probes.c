// Lets the program refuse a build of this library whose records it would misread.
#include <quirc.h>

int32_t vdl_qr_abi_version(void)
{
    return 1;
}

int32_t vdl_qr_code_size(void)
{
    return sizeof(struct quirc_code);
}

int32_t vdl_qr_data_size(void)
{
    return sizeof(struct quirc_data);
}
