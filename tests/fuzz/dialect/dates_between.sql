select invno from sale where invdate between #04-01-2025# and #03-31-2026# order by invno
