# shellcheck shell=bash
# Sourced by the scripts that run in stages, with the heading each stage's
# name follows ("windows: ", say) and the title of the times:
#
#   source scripts/stages.sh "windows: " "Windows stage times:"
#   stage NAME COMMAND [ARG...]
#
# A stage runs its command under "=== HEADING NAME"; how long each took is
# printed when the script ends, whether every stage passed or one failed.

stage_heading=$1
stage_times_title=$2
stage_times=()

print_stage_times() {
    [[ ${#stage_times[@]} -eq 0 ]] || printf '%s\n' "$stage_times_title" "${stage_times[@]}"
}
trap print_stage_times EXIT

stage() {
    local name=$1 start=$SECONDS
    shift
    echo "=== $stage_heading$name"
    "$@"
    stage_times+=("$(printf '  %-11s %5d s' "$name" $((SECONDS - start)))")
}
