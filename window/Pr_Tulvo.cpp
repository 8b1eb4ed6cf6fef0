/*
 * Hands the command line to RunProgram and exits with its result.
 */
#include "TProgram.h"
#include "Tulvo.h"

int main(int argc, char *argv[])
{
    return RunProgram<Tfrm_tulvo>(argc, argv);
}
