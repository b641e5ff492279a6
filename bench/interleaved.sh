# Shared by the benchmark scripts: commands measured by name, run in turn
# so that every figure comes from the same state of the machine, the best
# of a number of wall-clock times kept. The sourcing script adds its
# commands, calls time_interleaved and reads best[NAME] (seconds).
names=()
declare -A command
declare -A best

# add NAME COMMAND: a command to measure, run as bash -c COMMAND.
add() {
    names+=("$1")
    command[$1]=$2
}

# time_interleaved RUNS [any-status]: runs each command RUNS times, one of
# each in turn, keeping its shortest time in best[NAME]. A command that
# fails ends the script (set -e), unless any-status is given.
time_interleaved() {
    local runs=$1 any_status=${2:-} r name start end
    for ((r = 0; r < runs; r++)); do
        for name in "${names[@]}"; do
            start=$EPOCHREALTIME
            if [[ -n "$any_status" ]]; then
                bash -c "${command[$name]}" || true
            else
                bash -c "${command[$name]}"
            fi
            end=$EPOCHREALTIME
            best[$name]=$(awk -v s="$start" -v e="$end" -v b="${best[$name]:-}" \
                'BEGIN { t = e - s; if (b == "" || t < b) b = t; printf "%.6f", b }')
        done
    done
}
