/** The logo with the name and "Tarvani" under it, as the sign-in story and the sidebar show it. */
export function Brand({ className, size }: { className: string; size: number }) {
  return (
    <div className={className}>
      <img src="/quarvo-logo.svg" alt="" width={size} height={size} />
      <div>
        <strong>Q.U.A.R.V.O</strong>
        <span>Tarvani</span>
      </div>
    </div>
  );
}
