import { ErrorLine } from '../core/frame/elements';

export interface SessionPendingProps {
  error: string;
  onRetry: () => void;
  signOut: () => void;
}

/** A token is stored but its member record has not arrived from `/auth/me` yet. */
export function SessionPending({ error, onRetry, signOut }: SessionPendingProps) {
  return (
    <main className="centered-screen">
      <section className="panel centered-card" aria-busy={!error}>
        <div className="loading-tile">
          <img src="/quarvo-logo.svg" alt="" />
        </div>
        <h1>{error ? 'Não foi possível carregar sua sessão' : 'Carregando sua sessão…'}</h1>
        {!error && <div className="loading-bar" />}
        <ErrorLine message={error} />
        {error && (
          <div className="centered-actions">
            <button type="button" className="btn btn-primary small" onClick={onRetry}>
              Tentar novamente
            </button>
            <button type="button" className="btn btn-ghost small" onClick={signOut}>
              Sair da conta
            </button>
          </div>
        )}
      </section>
    </main>
  );
}
