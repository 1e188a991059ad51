#!/usr/bin/env bash
# One shard of a scenario sweep per task of a Slurm job array, all writing to one folder:
#     sbatch --array=0-3 scripts/sweep-array.sh SCENARIOS.csv OUT_DIR
# and, once every task has finished, `aidssim sweep --merge OUT_DIR`.
#SBATCH --job-name=aidssim-sweep
#SBATCH --cpus-per-task=8
#SBATCH --output=aidssim-sweep-%A_%a.log
set -euo pipefail

scenarios=${1:?give the scenario file}
out=${2:?give the output folder}
# Slurm runs a copy of this script, so the binary is found from the folder sbatch ran in.
aidssim=${AIDSSIM:-${SLURM_SUBMIT_DIR:-.}/../build/aidssim}

exec "$aidssim" sweep "$scenarios" --out "$out" --quiet \
    --jobs "${SLURM_CPUS_PER_TASK:-1}" \
    --shard "${SLURM_ARRAY_TASK_ID:?not a task of a job array}/${SLURM_ARRAY_TASK_COUNT:?}"
